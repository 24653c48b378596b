/*
 * Scrambles a text by writing each UTF-8 byte as four base-5 digits, each shown as a random
 * character from that digit's set.
 */
#include "foundation/config/ZubCodificare.h"

#include <QRandomGenerator>

namespace glebar {

QString CodificaText(const QString &text)
{
    // The global generator is seeded once, from the system's entropy.
    QRandomGenerator *random = QRandomGenerator::global();
    const QByteArray bytes = text.toUtf8();
    QString result;
    result.reserve(bytes.size() * 4);
    for (const char c : bytes) {
        unsigned value = static_cast<unsigned char>(c);
        // Four base-5 digits cover 625 values, enough for any byte. 65 gives digits 0, 3, 2, 0.
        for (int digit = 0; digit < 4; ++digit, value /= 5) {
            const std::string_view &set = SeturiCifreCodificare[value % 5];
            result += QLatin1Char(set[random->bounded(static_cast<quint32>(set.size()))]);
        }
    }
    return result;
}

} // namespace glebar
