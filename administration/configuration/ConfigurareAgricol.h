#pragma once
// The configuration window: a tree of topics on the left and, on the right,
// the page of the chosen topic, made the first time its node is chosen and
// kept (with what the clerk typed) until the window closes.
#include "administration/configuration/GenericFrmConfigurareAgricol.h"

#include <QDialog>
#include <QIcon>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace glebar {

// One node of the tree as the window builds it: its level (1 at the top),
// caption, page class, the parameter handed to the page, its image (-1 none)
// and whether it is a group (created expanded).
struct TDefinitieNodConfigurare
{
    int Nivel = 1;
    QString Titlu;
    FabricaPaginaConfigurare ClasaPagina;
    QVariant Parametru;
    int Imagine = -1;
};

// The nodes of the tree for a working year, in order.
std::vector<TDefinitieNodConfigurare> NoduriConfigurare(int an);

// The welcome text of the "Info" node for a working year ("@" expanded).
QString TextBunVenit(int an);

// The images of the tree: 4 the town hall, 5 a table, 6 an open group, 7 a
// closed group, 16 the localities; an empty icon for any other index.
QIcon ImagineConfigurare(int index);

// The record of one tree node: the page class, the page once made, and the
// parameter handed to it.
struct TInfoUnNodConfigurare
{
    FabricaPaginaConfigurare ClasaPagina;
    TGenericFrmConfigurareAgricol *Pagina = nullptr; // owned by the window
    QVariant Parametru;
};

class TConfigurareAgricol : public QDialog
{
    Q_OBJECT
public:
    // The tree is built for the data module's working year.
    explicit TConfigurareAgricol(QWidget *owner);
    ~TConfigurareAgricol() override;

    QWidget *Panel1 = nullptr;
    QLabel *Titlu = nullptr;        // the topic shown
    QPushButton *Inchide = nullptr; // closes the window
    QTreeWidget *TV = nullptr;
    QWidget *Panel2 = nullptr; // the parent of the pages
    QStatusBar *StatusBar1 = nullptr;

    // The record of a node (none for a node without one).
    TInfoUnNodConfigurare *Nod(QTreeWidgetItem *item) const;
    const std::vector<std::unique_ptr<TInfoUnNodConfigurare>> &Noduri() const { return noduri_; }
    // The node with the caption, searched through the whole tree (none when missing).
    QTreeWidgetItem *NodCuTitlul(const QString &titlu) const;
    // The page shown, or none.
    TGenericFrmConfigurareAgricol *PaginaAfisata() const;

    void FormCreate(int an);
    void TVChange(QTreeWidgetItem *item);
    void TVExpanded(QTreeWidgetItem *item);
    void TVCollapsed(QTreeWidgetItem *item);

    // "Inchide", Escape and the close box: with something typed and not saved
    // on a page, that page is shown and the window closes only when the clerk
    // confirms MesajRenuntare (No by default).
    void reject() override;

protected:
    // While the window is on the screen the program does not end when its
    // last other window closes (the main window is hidden meanwhile).
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void ImagineGrup(QTreeWidgetItem *item);

    void RedaIesirea();

    bool iesireOprita_ = false;    // quitOnLastWindowClosed turned off while shown
    bool iesireAnterioara_ = true; // its value before

    std::vector<std::unique_ptr<TInfoUnNodConfigurare>> noduri_;
};

} // namespace glebar
