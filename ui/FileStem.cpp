/*
 * Replaces refused characters one for one after trimming, so " a/b " becomes "a_b".
 */
#include "ui/FileStem.h"

namespace kalvitone {

QString fileStemOf(const QString& name, const QString& fallback)
{
    QString stem = name.trimmed();
    for (QChar& c : stem) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c == QLatin1Char(':'))
            c = QLatin1Char('_');
    }
    // The fallback is returned as given, without the replacements.
    return stem.isEmpty() || stem.startsWith(QLatin1Char('.')) ? fallback : stem;
}

} // namespace kalvitone
