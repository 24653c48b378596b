/*
 * Parses the document definitions into TInfoDocument entries, each with its fields. Lines arrive
 * through CitesteLiniiConfigurare, which splits each one into a keyword and its rest. A "document"
 * line opens a definition and makes it current, and each "cimp" line adds a field to the current
 * definition. Any other line must be an assignment, and only raport is accepted there. A field or
 * an assignment before the first document line is an error. Each field's type is looked up once
 * through tipuri_.CautaTip and kept by address.
 */
#include "reports/documents/InfoDocument.h"

#include "foundation/config/LiniiConfigurare.h"
#include "foundation/config/ZubConfigDecrypt.h"
#include "platform/core/Exceptions.h"

#include <QDir>
#include <QRegularExpression>

namespace glebar {

namespace {

void VerificaLungimea(const QString &ce, const QString &valoare)
{
    // Names longer than LungimeMaximaNumeDocument characters stop the load with an exception.
    if (valoare.size() > LungimeMaximaNumeDocument)
        throw Exception(QStringLiteral("%1 \"%2\" are mai mult de %3 de caractere")
                            .arg(ce, valoare)
                            .arg(LungimeMaximaNumeDocument));
}

bool NumeCimpValid(const QString &nume)
{
    // An empty name also matches, because * allows zero characters.
    static const QRegularExpression permis(QStringLiteral("^[A-Za-z0-9_]*$"));
    return permis.match(nume).hasMatch();
}

} // namespace

QString ExtrageTextIntreGhilimele(QString &rest)
{
    const QString valoare = ValoareIntreGhilimele(rest, false);
    // When rest starts with the quoted value, this drops the value plus its two quotes. For
    // example, "Ab" "Cd" loses four characters and leaves "Cd" after trimming.
    rest = rest.mid(valoare.size() + 2).trimmed();
    return valoare;
}

TListaInfoDocument::TListaInfoDocument() = default;

TListaInfoDocument::TListaInfoDocument(const QString &directorProgram)
{
    IncarcaDinFisier(QDir(directorProgram).filePath(QStringLiteral("adeverinte.bin")));
}

TListaInfoDocument::~TListaInfoDocument() = default;

void TListaInfoDocument::IncarcaDinFisier(const QString &cale)
{
    // The reader hands the file's lines to IncarcaDinLinii; its own handling of a missing or
    // unreadable file is not visible from this code.
    CitesteFisierConfigurare(cale, [this](const QStringList &linii) { IncarcaDinLinii(linii); });
}

void TListaInfoDocument::IncarcaDinLinii(const QStringList &linii)
{
    // curent points into documente_, and every later field and assignment goes to it until the
    // next document line.
    TInfoDocument *curent = nullptr;
    CitesteLiniiConfigurare(linii, [&](const QString &cuvant, const QString &restLinie,
                                       const QString &linie) {
        QString rest = restLinie;
        if (cuvant == QLatin1String("document")) {
            auto document = std::make_unique<TInfoDocument>();
            document->Nume = ExtrageTextIntreGhilimele(rest);
            VerificaLungimea(QStringLiteral("Numele documentului"), document->Nume);
            curent = document.get();
            documente_.push_back(std::move(document));
            return;
        }
        if (cuvant == QLatin1String("cimp")) {
            if (!curent)
                throw Exception(QStringLiteral("Am \"cimp\" fara sa am document."));
            // Traced for Nume:text "Titlu" "Indiciu": the name is the text before the first colon,
            // the type runs up to the next space, and then come the title and an optional hint.
            const qsizetype douaPuncte = rest.indexOf(QLatin1Char(':'));
            if (douaPuncte < 0)
                throw Exception(QStringLiteral(
                    "Nu gasesc \":\" - adica delimitatorul dintre numele cimpului si tipul de date"));
            auto cimp = std::make_unique<TInfoCimpPentruDocument>();
            cimp->Nume = rest.left(douaPuncte).trimmed();
            if (!NumeCimpValid(cimp->Nume))
                throw Exception(QStringLiteral("Numele cimpului include caractere interzise ") + cimp->Nume);
            VerificaLungimea(QStringLiteral("Numele cimpului"), cimp->Nume);
            rest = rest.mid(douaPuncte + 1);
            const qsizetype blanc = rest.indexOf(QLatin1Char(' '));
            if (blanc < 0)
                throw Exception(QStringLiteral(
                    "Nu gasesc spatiul care delimiteaza tipul de date al cimpului de numele cimpului"));
            cimp->NumeTip = rest.left(blanc);
            rest = rest.mid(blanc + 1).trimmed();
            cimp->Titlu = ExtrageTextIntreGhilimele(rest);
            // The hint is optional; only text left after the title is read as one.
            if (!rest.isEmpty())
                cimp->Indiciu = ExtrageTextIntreGhilimele(rest);
            // The field keeps a pointer into tipuri_, which lives as long as this list and the
            // fields it owns.
            cimp->TipCimp = &tipuri_.CautaTip(cimp->NumeTip);
            curent->Cimpuri.push_back(std::move(cimp));
            return;
        }
        const qsizetype egal = linie.indexOf(QLatin1Char('='));
        if (egal < 0)
            throw Exception(QStringLiteral("De cunosc comanda ") + cuvant);
        // Only the name is lowercased, so Raport="a.rep" is accepted as raport.
        const QString variabila = linie.left(egal).toLower();
        QString valoare = linie.mid(egal + 1).trimmed();
        if (valoare.startsWith(QLatin1Char('"'))) {
            valoare = ExtrageTextIntreGhilimele(valoare);
        } else {
            // An unquoted value must be a whole integer, such as +12 or -3. Values are checked
            // before names, so a bad value is reported even when the name is unknown.
            static const QRegularExpression intreg(QStringLiteral("^[+-]?[0-9]+$"));
            if (!intreg.match(valoare).hasMatch())
                throw Exception(valoare +
                                QStringLiteral(" nu este un numar; Pentru text folositi ghilimele"));
        }
        // This is checked after the value is parsed, so a malformed value is reported ahead of a
        // missing document.
        if (!curent)
            throw Exception(QStringLiteral("Assignment inainte de \"document\""));
        if (variabila != QLatin1String("raport"))
            throw Exception(QStringLiteral("Nu stiu ce sa fac cu variabila ") + variabila);
        VerificaLungimea(QStringLiteral("Fisierul raportului"), valoare);
        curent->Raport = valoare;
    });
}

} // namespace glebar
