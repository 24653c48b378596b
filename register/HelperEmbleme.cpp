/*
 * Loads a town hall's emblem from CFG_EMBLEME. Its text lines are joined and decoded, then
 * recognised by signature as JPEG or PNG and loaded into a QImage. Any failure along the way gives
 * the white 256 by 256 square.
 */
#include "register/HelperEmbleme.h"

#include "foundation/config/ZubBase64.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/DM.h"

#include <QBuffer>

namespace glebar {

QImage PatratAlb()
{
    QImage alb(256, 256, QImage::Format_RGB32);
    alb.fill(Qt::white);
    return alb;
}

const char *FormatEmblema(const QByteArray &octeti)
{
    // Only the leading signature bytes are checked; anything else returns nullptr, which
    // CitesteEmblema treats as no picture.
    if (octeti.startsWith("\xFF\xD8\xFF"))
        return "JPEG";
    if (octeti.startsWith("\x89PNG\r\n\x1A\n"))
        return "PNG";
    return nullptr;
}

QByteArray OctetiEmblema(Transaction &tr, const QString &cod)
{
    QByteArray text;
    {
        Query q(tr);
        q.SetSQL(QStringLiteral(
            "select DATE_EMBLEMA from CFG_EMBLEME where COD_EMBLEMA = :COD order by IDX_LINIE"));
        q.ParamByName("COD").SetAsString(cod);
        for (q.Open(); !q.Eof(); q.Next())
            text += q.FieldByName("DATE_EMBLEMA").AsString().trimmed().toLatin1();
        q.Close();
    }
    // With no line at all, the decoder is never called.
    if (text.isEmpty())
        return {};
    QBuffer sursa(&text);
    sursa.open(QIODevice::ReadOnly);
    QByteArray octeti;
    QBuffer tinta(&octeti);
    tinta.open(QIODevice::WriteOnly);
    ZubBase64Decode(sursa, tinta, 0);
    return octeti;
}

namespace {

// The emblem's picture; a null image when it cannot be had.
QImage CitesteEmblema(Transaction &tr, const QString &cod)
{
    const QByteArray octeti = OctetiEmblema(tr, cod);
    const char *format = FormatEmblema(octeti);
    QImage imagine;
    if (format)
        imagine.loadFromData(octeti, format);
    return imagine;
}

} // namespace

void IncarcaEmblema(Transaction &tr, const QString &cod, QImage &imagine)
{
    QImage citita;
    // Errors from the query or the decoder are swallowed, so they end in the white square.
    try {
        citita = CitesteEmblema(tr, cod);
    } catch (...) {
        citita = QImage();
    }
    imagine = citita.isNull() ? PatratAlb() : citita;
}

void IncarcaEmblema(const QString &cod, QImage &imagine)
{
    // Without gTr, no query is tried.
    if (gTr)
        IncarcaEmblema(*gTr, cod, imagine);
    else
        imagine = PatratAlb();
}

} // namespace glebar
