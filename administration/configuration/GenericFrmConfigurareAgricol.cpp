/*
 * The shared base of the configuration pages, and the stock pictures for their buttons.
 */
#include "administration/configuration/GenericFrmConfigurareAgricol.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace glebar {

TGenericFrmConfigurareAgricol::TGenericFrmConfigurareAgricol(QWidget *owner, const QVariant &)
    : QWidget(owner)
{
}

TGenericFrmConfigurareAgricol::~TGenericFrmConfigurareAgricol() = default;

QIcon TGenericFrmConfigurareAgricol::ImagineButon(int index)
{
    // 0 add, 1 modify, 2 delete, 3 save, 4 cancel
    static const QStyle::StandardPixmap imagini[] = {
        QStyle::SP_FileDialogNewFolder, QStyle::SP_FileDialogDetailedView, QStyle::SP_TrashIcon,
        QStyle::SP_DialogSaveButton, QStyle::SP_DialogCancelButton};
    // An index outside 0 to 4 gives an empty icon instead of reading past the table.
    if (index < 0 || index >= int(std::size(imagini)))
        return {};
    return QApplication::style()->standardIcon(imagini[index]);
}

} // namespace glebar
