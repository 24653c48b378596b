#include "administration/configuration/ButonPagina.h"

#include "administration/configuration/GenericFrmConfigurareAgricol.h"
#include "platform/ui/ApplicationHandler.h"

#include <QIcon>
#include <QPushButton>

namespace glebar {

QPushButton *ButonPagina(QWidget *parinte, const QString &text, int imagine,
                         const std::function<void()> &actiune)
{
    auto *b = new QPushButton(TGenericFrmConfigurareAgricol::ImagineButon(imagine), text, parinte);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, parinte, [actiune] { RuleazaCuHandler(actiune); });
    return b;
}

} // namespace glebar
