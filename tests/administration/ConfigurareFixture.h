#pragma once

// The configuration window's world for the tests: the small register of the
// register tests (or only its schema) behind a data module whose shared
// transaction the pages use, a settings file of the test's own, the scripted
// prompt and the messages of the application's handler.

#include "devsupport/FirebirdFixtures.h"
#include "platform/registry/Registry.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "tests/register/PozitiiFixture.h"
#include "tests/support/TestSupport.h"

#include <QDialog>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace glebar::test {

class ConfigurareFixture
{
public:
    explicit ConfigurareFixture(int an = 2012, bool umple = true) : R(umple), inlocuite_(Prompt)
    {
        Registry::SetSettingsFile(QDir(dir_.path()).filePath(QStringLiteral("registry.ini")));
        anterior_ = SetReceptorErori([this](const QString &m) { Erori << m; });
        Dm.Db.SetDatabaseName(R.Db.DatabaseName());
        Dm.Db.Open();
        Dm.ActiveazaModul();
        Dm.DirectorProgram = binDir();
        Dm.AnulDeLucru = an;
        LoadLocalities(*ListaLocalitati);
        Prompt.Raspuns = true;
    }
    ~ConfigurareFixture() { SetReceptorErori(anterior_); }
    ConfigurareFixture(const ConfigurareFixture &) = delete;
    ConfigurareFixture &operator=(const ConfigurareFixture &) = delete;

    // Plays the clerk in the next windows shown modally, once each is on the screen.
    void Fereastra(std::function<int(QDialog &)> functionar)
    {
        Prompt.Modal = [functionar = std::move(functionar)](QDialog &d) {
            if (!QTest::qWaitForWindowExposed(&d))
                qWarning("window not shown");
            return functionar(d);
        };
    }

    // Forgets the messages and questions shown so far.
    void Uita()
    {
        Erori.clear();
        Prompt.Mesaje.clear();
        Prompt.IntrebariPuse.clear();
        Prompt.FerestreModale.clear();
        Prompt.Raspunsuri.clear();
    }

    // The rows of a select, each as its fields' texts joined with "|" (NULL for a null).
    QStringList Rezultat(const QString &sql) { return RanduriSelect(R.Db, sql); }

    RegistruMic R;
    TDM Dm;
    TIntrebariScriptate Prompt;
    QStringList Erori;

private:
    QTemporaryDir dir_;
    TIntrebariInlocuite inlocuite_;
    ReceptorErori anterior_;
};

} // namespace glebar::test
