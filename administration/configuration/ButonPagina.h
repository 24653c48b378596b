#pragma once
// A button of a configuration page or frame: one of the shared pictures, and
// an action run with the application's handler (an error is shown, never
// let out of the click).
#include <QString>

#include <functional>

class QPushButton;
class QTreeWidget;
class QWidget;

namespace glebar {

QPushButton *ButonPagina(QWidget *parinte, const QString &text, int imagine,
                         const std::function<void()> &actiune);

// A list of a page whose row opens as a double click does, also by Enter
// from the keyboard; the action runs with the application's handler.
void DeschideLinia(QTreeWidget *lista, const std::function<void()> &actiune);

} // namespace glebar
