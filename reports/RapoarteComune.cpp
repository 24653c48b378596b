/*
 * Gives a report label its caption: the variable named like the label gets the text, passed
 * through TextCuDiacritice, as a literal.
 */
#include "reports/RapoarteComune.h"

#include "foundation/text/WinUtil.h"
#include "platform/reporting/Expression.h"
#include "platform/reporting/Report.h"

namespace glebar {

void RoCaption(reporting::Report &raport, const QString &eticheta, const QString &text)
{
    raport.SetVariable(eticheta, reporting::LiteralText(TextCuDiacritice(text)));
}

} // namespace glebar
