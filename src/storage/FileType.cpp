/*
 * Turns a type's ";"-separated extensions into glob patterns, which nameFilter joins with blanks
 * after the name.
 */
#include "storage/FileType.h"

QStringList FileType::patterns() const
{
    QStringList result;
    const QStringList parts = extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString extension = part.trimmed();
        // Both "txt" and ".txt" give "*.txt".
        result.append(QStringLiteral("*") +
                      (extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension));
    }
    return result;
}

QString FileType::nameFilter() const
{
    return name + QStringLiteral(" (") + patterns().join(QLatin1Char(' ')) + QLatin1Char(')');
}
