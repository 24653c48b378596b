/*
 * Builds the base report's layout by filling the derived report's variables and bands into a fixed
 * layout text. It loads that layout into a report object on first use and keeps it.
 * Previzualizeaza prepares the pages under the wait form's Stop handling through
 * PregatesteSubPasi, saves them to a temporary file and shows that file. On every way out, the
 * prepared pages are cleared and the file is deleted.
 */
#include "reports/RaportGenericGlebar.h"

#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LaIesire.h"
#include "platform/reporting/Report.h"
#include "reports/RapoarteComune.h"
#include "reports/VaRogAsteptati.h"
#include "reports/VizualizareRaport.h"

#include <QFile>

namespace glebar {

namespace {

// The labels show the variables of their names; %1 the derived report's
// variables, %2 its bands.
const char *const kMacheta = R"(<report name="RaportGenericGlebar" version="1">
  <variables>
    <variable name="RoQrLabel1" value="'TITLU'"/>
    <variable name="RoQrLabel2" value="'SUBTITLU'"/>
    <variable name="RoQrLabel3" value="''"/>
    <variable name="RoQrLabel4" value="''"/>
    <variable name="RoQrLabel5" value="''"/>
    <variable name="RoQrLabel6" value="''"/>
%1
  </variables>
  <page name="QuickRep1" size="A4" orientation="portrait" margins="12.7">
    <reporttitle name="TitleBand1" height="34">
      <text name="RoQrLabel1" left="0" top="1" width="184.6" height="8" size="14" bold="true" align="center" wrap="false" text="[RoQrLabel1]"/>
      <text name="RoQrLabel2" left="0" top="10" width="184.6" height="6" size="11" align="center" wrap="false" text="[RoQrLabel2]"/>
      <text name="RoQrLabel3" left="0" top="18" width="184.6" height="5" wrap="false" text="[RoQrLabel3]"/>
      <text name="RoQrLabel4" left="0" top="23" width="184.6" height="5" wrap="false" text="[RoQrLabel4]"/>
      <text name="RoQrLabel5" left="0" top="28" width="184.6" height="5" wrap="false" text="[RoQrLabel5]"/>
    </reporttitle>
%2
    <pagefooter name="SummaryBand1" height="8">
      <line name="QRShape1" x1="0" y1="1" x2="184.6" y2="1" width="0.2"/>
      <text name="QRLabel1" left="0" top="2.5" width="14" height="5" wrap="false" text="Pagina:"/>
      <pagenumber name="QRSysData1" left="14" top="2.5" width="20" height="5" wrap="false"/>
      <text name="RoQrLabel6" left="40" top="2.5" width="144.6" height="5" align="right" wrap="false" text="[RoQrLabel6]"/>
    </pagefooter>
  </page>
</report>
)";

} // namespace

TRaportGenericGlebar::TRaportGenericGlebar() = default;
TRaportGenericGlebar::~TRaportGenericGlebar() = default;

QString TRaportGenericGlebar::Macheta() const
{
    // The two-argument arg fills %1 and %2 in a single pass, so a percent sign in the added
    // variables is not read as a marker for the bands.
    return QString::fromUtf8(kMacheta).arg(VariabileAdaugate(), BenziAdaugate());
}

reporting::Report &TRaportGenericGlebar::QuickRep1()
{
    // The layout is parsed only on the first call; later calls return the same report object.
    if (!raport_) {
        auto raport = std::make_unique<reporting::Report>();
        // A layout that fails to load raises its load error and leaves raport_ empty, so the next
        // call tries again.
        if (!raport->LoadFromText(Macheta()))
            throw Exception(raport->LoadError());
        raport_ = std::move(raport);
    }
    return *raport_;
}

void TRaportGenericGlebar::Previzualizeaza()
{
    const QString fisier = NumeFisierTemporarUnic(QStringLiteral("Glebar"), QStringLiteral("qrp"));
    // Runs on every exit from this method, an exception from preparing, saving or showing
    // included, so the temporary file is removed each time.
    const TLaIesire stergere([&fisier] {
        if (QFile::exists(fisier))
            QFile::remove(fisier);
    });
    reporting::Report &raport = QuickRep1();
    {
        // the prepared pages are kept only in the file
        const TLaIesire eliberare([&raport] { raport.Pages().Clear(); });
        // False means the clerk pressed Stop while the pages were prepared; nothing is shown, and
        // the guards still clear the pages and delete the file.
        if (!PregatesteSubPasi(raport, [&raport] { raport.Prepare(); }))
            return;
        raport.Pages().SaveToFile(fisier);
    }
    // Reached after the inner block, so the pages are already cleared from memory and the preview
    // reads them only from the file.
    FormaUnica(VizualizareRaport).AfiseazaFisier(fisier, NumeDocument());
}

} // namespace glebar
