#pragma once

// The step-by-step dialog of the program: a host (TZubWizardProcess, on the
// frame TCadruWizard) shows one page (TZubWizardPage) at a time. The flow is
// not a fixed list: asked for the next step, the page answers with an action
// (stay, section complete, next page under the same coordinator, or a
// sub-section it coordinates itself). The host keeps the pages shown before
// for "Inapoi", and the pages left by "Inapoi" so that going forward along the
// same path, with nothing changed on the way, shows them again as they were.

#include "foundation/controls/CadruWizard.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace glebar {

class TZubWizardPage;
class TZubWizardProcess;

// A page class: its name and how a page of it is made.
struct TClasaPagina
{
    QString Nume;
    std::function<TZubWizardPage *()> Creeaza;
    bool Valida() const { return static_cast<bool>(Creeaza); }
};

template <class T> TClasaPagina ClasaPagina()
{
    return {QString::fromLatin1(T::staticMetaObject.className()), [] { return new T; }};
}

// A page's answer to the next-step question.
class TActiuneWizardPage
{
public:
    enum TCod {
        Nimic = 0,
        CodRamai = 1,
        CodSectiuneTerminata = 2,
        CodPaginaUrmatoare = 3,
        CodSubSectiune = 4
    };

    explicit TActiuneWizardPage(QObject *pagina = nullptr) : Pagina(pagina) {}

    void RamaiPePagina() { Cod = CodRamai; }
    void SectiuneTerminata() { Cod = CodSectiuneTerminata; }
    void PaginaUrmatoare(const TClasaPagina &clasa, const QString &parametru)
    {
        Seteaza(CodPaginaUrmatoare, clasa, parametru);
    }
    void SubSectiune(const TClasaPagina &clasa, const QString &parametru)
    {
        Seteaza(CodSubSectiune, clasa, parametru);
    }

    QObject *Pagina = nullptr;
    TCod Cod = Nimic;
    TClasaPagina Clasa;
    QString Parametru;

private:
    void Seteaza(TCod cod, const TClasaPagina &clasa, const QString &parametru)
    {
        Cod = cod;
        Clasa = clasa;
        Parametru = parametru;
    }
};

// The signature of a page: classes, parameter, and the name, class, place and
// the int and text properties of the page and of every object under it.
QString AnalizeazaObiect(const QObject *obiect, const QString &prefix);

class TZubWizardPage : public QWidget
{
    Q_OBJECT

public:
    enum TOptiune { FaraInapoi = 1, Automata = 2 };

    explicit TZubWizardPage(QWidget *parent = nullptr);

    QWidget *TopInfoPanel = nullptr;
    QLabel *LbTitlulPaginii = nullptr;
    QLabel *LbMainInstruction = nullptr;
    QWidget *WorkPanel = nullptr; // the page's own controls

    void SeteazaTitlul(const QString &titlu, const QString &instructiune);

    // The page or host that decides what follows when this page's section is complete.
    QObject *Coordonator() const { return coordonator_; }
    void SetCoordonator(QObject *coordonator);

    QString ClasaPaginii;
    QString Parametru;
    QString Semnatura;
    QObject *PaginaSursa = nullptr;

    virtual void DoPasulUrmator(TActiuneWizardPage &actiune);
    virtual void DoSectiuneaUrmatoare(TActiuneWizardPage &actiune);
    virtual void Initializeaza(const QString &parametru) { Q_UNUSED(parametru); }
    virtual int Optiuni() const { return 0; }
    virtual QWidget *PrimulControl() const { return nullptr; }

    QString SemnaturaPaginii() const;

private:
    QObject *coordonator_ = nullptr;
};

class TZubWizardProcess : public TCadruWizard
{
    Q_OBJECT

public:
    explicit TZubWizardProcess(QWidget *parent = nullptr);

    void AdaugaSectiune(const TClasaPagina &clasa, const QString &parametru);
    // Shows the first section's page and the dialog modally (through the prompt).
    int StartWizard();

    TZubWizardPage *PaginaCurenta() const { return curenta_; }
    const std::vector<TZubWizardPage *> &Istoric() const { return istoric_; }

    virtual void DoSectiuneaUrmatoare(TActiuneWizardPage &actiune);

    // The buttons' work, callable without a click.
    void Inainte() override;
    void Inapoi() override;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    TZubWizardPage *ObtinePagina(const TClasaPagina &clasa, const QString &parametru);
    void SchimbaPagina(TZubWizardPage *noua);
    void AplicaOptiuni();
    void FocalizeazaPrimulControl();
    void Termina(TZubWizardPage *pagina);

    std::vector<TClasaPagina> clase_;
    QStringList parametri_;
    TZubWizardPage *curenta_ = nullptr;
    std::vector<TZubWizardPage *> istoric_;
    std::vector<TZubWizardPage *> rezerva_; // pages left by "Inapoi"
    bool pornit_ = false;
};

} // namespace glebar
