#include "platform/excel/RegistruXls.h"

#include "platform/core/Exceptions.h"

#include <freexl.h>

#include <algorithm>
#include <cmath>

namespace glebar {

namespace {

[[noreturn]] void Refuza(const QString &cale)
{
    throw Exception(
        QStringLiteral("Fisierul \"%1\" nu poate fi citit ca registru Excel (.xls). Verificati ca "
                       "fisierul este intreg si salvat in formatul Excel 97-2003.")
            .arg(cale));
}

} // namespace

QString TextNumarCelula(double valoare)
{
    if (!std::isfinite(valoare))
        return QStringLiteral("#Eroare");
    if (valoare == std::floor(valoare) && std::fabs(valoare) < 1e15)
        return QString::number(static_cast<long long>(valoare));
    return QString::number(valoare, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString TextDataCelula(const QString &iso)
{
    if (iso.size() < 10 || iso[4] != QLatin1Char('-'))
        return iso;
    return iso.mid(8, 2) + QLatin1Char('/') + iso.mid(5, 2) + QLatin1Char('/') + iso.left(4) + iso.mid(10);
}

RegistruXls::RegistruXls(const QString &cale) : cale_(cale)
{
    const QByteArray numeFisier = cale.toLocal8Bit();
    if (freexl_open(numeFisier.constData(), &handle_) != FREEXL_OK) {
        if (handle_)
            freexl_close(handle_);
        handle_ = nullptr;
        Refuza(cale);
    }
    unsigned int parola = 0;
    unsigned int foi = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &parola) != FREEXL_OK ||
        parola == FREEXL_BIFF_OBFUSCATED ||
        freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &foi) != FREEXL_OK || foi == 0) {
        freexl_close(handle_);
        handle_ = nullptr;
        Refuza(cale);
    }
    for (unsigned int i = 0; i < foi; ++i) {
        const char *nume = nullptr;
        if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &nume) != FREEXL_OK || !nume) {
            freexl_close(handle_);
            handle_ = nullptr;
            Refuza(cale);
        }
        foi_ << QString::fromUtf8(nume);
    }
}

RegistruXls::~RegistruXls()
{
    if (handle_)
        freexl_close(handle_);
}

TFoaieXls RegistruXls::CitesteFoaia(int index, int maxRanduri) const
{
    unsigned int randuri = 0;
    unsigned short coloane = 0;
    if (index < 0 || index >= foi_.size() ||
        freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_, &randuri, &coloane) != FREEXL_OK)
        Refuza(cale_);

    TFoaieXls foaie;
    // the used range: up to the last row and column holding a value
    const int citite = int(std::min<unsigned int>(randuri, unsigned(std::max(maxRanduri, 0) + 1)));
    foaie.Celule.reserve(size_t(citite));
    for (int r = 0; r < citite; ++r) {
        QStringList rand;
        rand.reserve(coloane);
        for (int c = 0; c < coloane; ++c) {
            FreeXL_CellValue v;
            QString text;
            if (freexl_get_cell_value(handle_, unsigned(r), static_cast<unsigned short>(c), &v) !=
                FREEXL_OK) {
                text = QStringLiteral("#Erroare(2)");
            } else {
                switch (v.type) {
                case FREEXL_CELL_INT:
                    text = QString::number(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = TextNumarCelula(v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_TIME:
                    text = QString::fromUtf8(v.value.text_value);
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                    text = TextDataCelula(QString::fromUtf8(v.value.text_value));
                    break;
                default:
                    break;
                }
            }
            if (!text.isEmpty()) {
                foaie.Randuri = std::max(foaie.Randuri, r + 1);
                foaie.Coloane = std::max(foaie.Coloane, c + 1);
            }
            rand << text;
        }
        foaie.Celule.push_back(std::move(rand));
    }
    // beyond the cells holding values nothing is kept
    foaie.Celule.resize(size_t(foaie.Randuri));
    for (QStringList &rand : foaie.Celule)
        rand = rand.mid(0, foaie.Coloane);
    return foaie;
}

} // namespace glebar
