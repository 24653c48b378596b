#pragma once
// The base of every page of the configuration window, and the row of a
// chapter nomenclature as the nomenclature pages show it.
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace glebar {

class TGenericFrmConfigurareAgricol : public QWidget
{
    Q_OBJECT
public:
    // parametru: the text of an information page, a null QVariant for the
    // other pages. A page builds itself in its own constructor after this one.
    TGenericFrmConfigurareAgricol(QWidget *owner, const QVariant &parametru);
    ~TGenericFrmConfigurareAgricol() override;

    // The button pictures the pages share.
    static QIcon ImagineButon(int index);
};

// Makes the page of a tree node (the node's page class).
using FabricaPaginaConfigurare =
    std::function<TGenericFrmConfigurareAgricol *(QWidget *owner, const QVariant &parametru)>;

template <typename TPagina> FabricaPaginaConfigurare FabricaPagina()
{
    return [](QWidget *owner, const QVariant &parametru) { return new TPagina(owner, parametru); };
}

// One row of a chapter nomenclature table.
struct TLinieTabel
{
    int Id = 0;
    QString CodRand;
    QString Denumire;
    QString Formula;
    QString Vizibil;  // "D" or "N"
    QString Standard; // "D" or "N"
};

using TListaLiniiTabel = std::vector<std::unique_ptr<TLinieTabel>>;

// The refusal of a change to a row that another workstation deleted after the
// page read it: nothing is written, the dialog keeps what was typed.
inline const QString MesajInregistrareDisparuta =
    QStringLiteral("Aceasta inregistrare a fost stearsa de pe alt calculator dupa ce ati deschis-o.\r\n"
                   "Nu am salvat nimic.");

} // namespace glebar
