#pragma once

// The window in which the clerk chooses the working database at start-up:
// one tab per category (tabs on the left), one button per database; the last
// choice is remembered and marked.

#include "foundation/config/ZubQuickRegStuff.h"
#include "register/startup/GoV2Parser.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QTabWidget;
class QPushButton;

namespace glebar {

// Whether the program was started from a network share.
bool PornitDinRetea(const QString &caleProgram);

// The connection string of a database reached through the server computer
// `numePC`: "D:\Date\X.FDB" on server SRV gives "SRV:/Date/X.FDB" (the drive
// letter is dropped). A path without a drive letter is passed to the server
// unchanged.
QString ConexiuneRetea(const QString &numePC, const QString &db);

// Geometry of the choice window, computed from the measured texts.
struct GeometrieSelectie
{
    int LatimeButon = 201;
    int LatimePagini = 0;
    int InaltimePagini = 0;
};
// latimeText: widest button caption; latimeTab: widest tab caption;
// latimeEticheta: width of the prompt label; butoanePeTab: number of buttons
// of each tab; inaltimeButon: a button's height.
GeometrieSelectie CalculeazaGeometrie(int latimeText, int latimeTab, int latimeEticheta,
                                      const std::vector<int> &butoanePeTab, int inaltimeButon);

// The last database chosen in the window.
class TMemorieSelectieV2 : public TQuickZubRegistryClass
{
    Q_OBJECT
    Q_PROPERTY(QString LastDbPath MEMBER LastDbPath)
public:
    QString LastDbPath;
};

class TSelectieMeniuV2 : public QDialog
{
    Q_OBJECT
public:
    explicit TSelectieMeniuV2(QWidget *parent = nullptr);

    void SetPrompt(const QString &text);

    // The chosen database, or nullptr. Without any database: nullptr; with
    // exactly one: that one, without showing the window or remembering it.
    TInregistrareMeniu *AlegeBazaDeDate(TListaCategoriiMeniu &categorii);

    // Tests run the window through this instead of exec(): it gets the
    // window, laid out, and returns the modal result.
    std::function<int(TSelectieMeniuV2 &)> Executa;

    QTabWidget *PC() const { return pc_; }
    // Buttons in the order of the entries offered.
    const std::vector<QPushButton *> &Butoane() const { return butoane_; }

private:
    QLabel *eticheta_;
    QTabWidget *pc_;
    QPushButton *renunt_;
    std::vector<QPushButton *> butoane_;
};

} // namespace glebar
