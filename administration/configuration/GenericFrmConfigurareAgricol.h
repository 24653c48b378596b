#pragma once
// The base of every page of the configuration window, and the row of a
// chapter nomenclature as the nomenclature pages show it.
#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>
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

    // Whether the page holds something typed that is not saved yet: the
    // window asks before it closes and throws it away.
    virtual bool AreModificariNesalvate() const { return false; }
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
    // RDB$RECORD_VERSION as read: a change is written only over it.
    std::int64_t Versiune = 0;
};

using TListaLiniiTabel = std::vector<std::unique_ptr<TLinieTabel>>;

// The refusal of a change to a row that another workstation changed or
// deleted after the page read it (its record version differs): nothing is
// written, the dialog or page keeps what was typed.
inline const QString MesajInregistrareDisparuta =
    QStringLiteral("Aceasta inregistrare a fost modificata sau stearsa de pe alt calculator dupa ce ati "
                   "deschis-o.\r\nNu am salvat nimic: datele scrise de dumneavoastra au ramas in fereastra.");

} // namespace glebar
