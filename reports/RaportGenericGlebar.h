#pragma once

// The base of the program's own printed reports: an A4 portrait report
// (margins 12.7 mm) with a title band (a centred title and subtitle over
// three left-aligned lines) and a page footer ("Pagina:" with the page number,
// a right-aligned label). A derived report adds its bands and registers its
// datasets; Previzualizeaza prepares the pages and shows them in the
// program's preview.

#include <QString>

#include <memory>

namespace glebar {

namespace reporting {
class Report;
}

class TRaportGenericGlebar
{
public:
    TRaportGenericGlebar();
    virtual ~TRaportGenericGlebar();
    TRaportGenericGlebar(const TRaportGenericGlebar &) = delete;
    TRaportGenericGlebar &operator=(const TRaportGenericGlebar &) = delete;

    // The report, its layout made on first use: the labels RoQrLabel1
    // ("TITLU"), RoQrLabel2 ("SUBTITLU"), RoQrLabel3 to RoQrLabel5 in the
    // title band and RoQrLabel6 in the page footer, set through RoCaption.
    reporting::Report &QuickRep1();

    // The layout text: the base bands with the derived report's.
    QString Macheta() const;

    // Prepares the report into a temporary pages file, shows it in the
    // preview until the clerk closes it, and deletes the file. An error of
    // preparing, saving or showing reaches the caller after the file is
    // deleted.
    virtual void Previzualizeaza();

protected:
    // Variables (<variable> elements) and bands (elements of <page>, placed
    // after the title band) that a derived report adds to the layout.
    virtual QString VariabileAdaugate() const { return {}; }
    virtual QString BenziAdaugate() const { return {}; }
    // The name the preview gives the files the report is saved to.
    virtual QString NumeDocument() const { return QStringLiteral("Raport"); }

private:
    std::unique_ptr<reporting::Report> raport_;
};

} // namespace glebar
