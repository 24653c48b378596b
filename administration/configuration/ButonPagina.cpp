/*
 * Makes page buttons and row-opening lists whose actions both go through RuleazaCuHandler. The
 * button takes its picture from the shared image set.
 */
#include "administration/configuration/ButonPagina.h"

#include "administration/configuration/GenericFrmConfigurareAgricol.h"
#include "platform/ui/ApplicationHandler.h"

#include <QIcon>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>

namespace glebar {

QPushButton *ButonPagina(QWidget *parinte, const QString &text, int imagine,
                         const std::function<void()> &actiune)
{
    auto *b = new QPushButton(TGenericFrmConfigurareAgricol::ImagineButon(imagine), text, parinte);
    // Without auto-default, Enter typed in a page field does not press this button.
    b->setAutoDefault(false);
    // The action is captured by value, so it outlives the caller's reference. The connection is
    // dropped when parinte is destroyed.
    QObject::connect(b, &QPushButton::clicked, parinte, [actiune] { RuleazaCuHandler(actiune); });
    return b;
}

void DeschideLinia(QTreeWidget *lista, const std::function<void()> &actiune)
{
    const auto deschide = [actiune] { RuleazaCuHandler(actiune); };
    QObject::connect(lista, &QTreeWidget::itemDoubleClicked, lista, deschide);
    for (const int tasta : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto *scurtatura = new QShortcut(QKeySequence(tasta), lista);
        // A widget shortcut fires only while the list itself has focus.
        scurtatura->setContext(Qt::WidgetShortcut);
        QObject::connect(scurtatura, &QShortcut::activated, lista, [lista, deschide] {
            // Enter does nothing when no row is current.
            if (lista->currentItem())
                deschide();
        });
    }
}

} // namespace glebar
