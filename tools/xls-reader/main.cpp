// glebar-xls-reader FILE [SHEET MAX-ROWS]: reads a .xls workbook through FreeXL
// and writes on its standard output the worksheets' names (FILE alone) or the
// used range of one worksheet (0-based SHEET, at most MAX-ROWS + 1 rows read),
// as the frames of platform/excel/CeluleXls. Exit code 0 with a frame; 1 when
// FreeXL refuses the file; 2 for wrong arguments; 3 with a refusal frame when
// the worksheet holds more than the program takes or the workbook does not fit
// in the reader's memory.
//
// The program reads workbooks only through this one, started by RegistruXls
// with a time and a memory limit: a damaged workbook that crashes or hangs the
// reader ends this process, never the program.

#include "platform/excel/CeluleXls.h"
#include "tools/xls-reader/TexteCuZero.h"

#include <freexl.h>

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <new>

using namespace glebar;

namespace {

constexpr int Refuzat = 1;
constexpr int Utilizare = 2;
constexpr int PreaMare = 3;

// The workbook open, or nothing when FreeXL refuses it.
class Registru
{
public:
    explicit Registru(const char *cale) : cale_(QString::fromLocal8Bit(cale))
    {
        const int deschis = freexl_open(cale, &handle_);
        faraMemorie_ = deschis == FREEXL_INSUFFICIENT_MEMORY;
        if (deschis != FREEXL_OK) {
            Inchide();
            return;
        }
        unsigned int parola = 0;
        unsigned int foi = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &parola) != FREEXL_OK ||
            parola == FREEXL_BIFF_OBFUSCATED ||
            freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &foi) != FREEXL_OK || foi == 0) {
            Inchide();
            return;
        }
        for (unsigned int i = 0; i < foi; ++i) {
            const char *nume = nullptr;
            if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &nume) != FREEXL_OK ||
                !nume) {
                Inchide();
                return;
            }
            foi_ << QString::fromUtf8(nume);
        }
    }
    ~Registru() { Inchide(); }
    Registru(const Registru &) = delete;
    Registru &operator=(const Registru &) = delete;

    bool Deschis() const { return handle_ != nullptr; }
    // The workbook did not fit in the memory the reader may take.
    bool FaraMemorie() const { return faraMemorie_; }
    const QStringList &Foi() const { return foi_; }

    // The worksheet, or nothing when it cannot be read; refuz says why when
    // it holds more than the program takes (MaximCaractereCelula, MaximCaractereFoaie).
    std::optional<TFoaieXls> Foaia(int index, int maxRanduri, std::optional<TRefuzXls> &refuz) const
    {
        unsigned int randuri = 0;
        unsigned short coloane = 0;
        if (index < 0 || index >= foi_.size() ||
            freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle_, &randuri, &coloane) != FREEXL_OK)
            return std::nullopt;

        TFoaieXls foaie;
        // the used range: up to the last row and column holding a value
        // (counted in 64 bits: a damaged file may claim more rows than an int holds)
        const int citite = int(std::min<qint64>(
            {qint64(randuri), qint64(std::max(maxRanduri, 0)) + 1, qint64(std::numeric_limits<int>::max())}));
        foaie.Celule.reserve(size_t(citite));
        // the texts FreeXL would cut at a zero character, whole
        std::map<std::pair<int, int>, QString> cuZero;
        if (QFile fisier(cale_); fisier.open(QIODevice::ReadOnly))
            cuZero = TexteCuZero(fisier.readAll(), index);
        qint64 caractere = 0;
        for (int r = 0; r < citite; ++r) {
            QStringList rand;
            rand.reserve(coloane);
            for (int c = 0; c < coloane; ++c) {
                const auto intreg = cuZero.find({r, c});
                const QString text = intreg != cuZero.end()
                                         ? intreg->second
                                         : Celula(unsigned(r), static_cast<unsigned short>(c));
                caractere += text.size();
                if (text.size() > MaximCaractereCelula || caractere > MaximCaractereFoaie) {
                    refuz = TRefuzXls{text.size() > MaximCaractereCelula ? TRefuzXls::CelulaPreaLunga
                                                                         : TRefuzXls::FoaiePreaMare,
                                      r, c, text.size() > MaximCaractereCelula ? text.size() : caractere};
                    return std::nullopt;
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

private:
    QString Celula(unsigned int rand, unsigned short coloana) const
    {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(handle_, rand, coloana, &v) != FREEXL_OK)
            return QStringLiteral("#Erroare(2)");
        switch (v.type) {
        case FREEXL_CELL_INT:
            return QString::number(v.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return TextNumarCelula(v.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_TIME:
            return QString::fromUtf8(v.value.text_value);
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
            return TextDataCelula(QString::fromUtf8(v.value.text_value));
        default:
            return QString();
        }
    }

    void Inchide()
    {
        if (handle_)
            freexl_close(handle_);
        handle_ = nullptr;
    }

    QString cale_;
    const void *handle_ = nullptr;
    QStringList foi_;
    bool faraMemorie_ = false;
};

bool Numar(const char *text, int &n)
{
    bool ok = false;
    n = QByteArray(text).toInt(&ok);
    return ok;
}

// Writes the frame; the exit code cod when it was written whole.
int Scrie(const QByteArray &cadru, int cod = 0)
{
    if (std::fwrite(cadru.constData(), 1, size_t(cadru.size()), stdout) != size_t(cadru.size()) ||
        std::fflush(stdout) != 0)
        return Refuzat;
    return cod;
}

} // namespace

int main(int argc, char **argv)
{
    int foaie = 0;
    int maxRanduri = 0;
    // no option is known: "--help" and the like get the usage, never a file read
    if ((argc != 2 && !(argc == 4 && Numar(argv[2], foaie) && Numar(argv[3], maxRanduri))) ||
        argv[1][0] == '-') {
        std::fprintf(stderr, "utilizare: glebar-xls-reader FISIER [FOAIE RANDURI]\n");
        return Utilizare;
    }
    // a workbook or worksheet bigger than the memory the reader may take is
    // said to be so, not taken for a damaged file
    const TRefuzXls faraMemorie{TRefuzXls::FaraMemorie, 0, 0, 0};
    try {
        const Registru registru(argv[1]);
        if (!registru.Deschis())
            return registru.FaraMemorie() ? Scrie(CadruRefuz(faraMemorie), PreaMare) : Refuzat;
        if (argc == 2)
            return Scrie(CadruFoi(registru.Foi()));
        std::optional<TRefuzXls> refuz;
        const std::optional<TFoaieXls> citita = registru.Foaia(foaie, maxRanduri, refuz);
        if (refuz)
            return Scrie(CadruRefuz(*refuz), PreaMare);
        return citita ? Scrie(CadruFoaie(*citita)) : Refuzat;
    } catch (const std::bad_alloc &) {
        return Scrie(CadruRefuz(faraMemorie), PreaMare);
    }
}
