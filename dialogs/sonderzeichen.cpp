/*
 * Builds the picker's set entries and takes them apart again: a set entry keeps its characters
 * behind " ;", a list entry keeps one character behind a blank.
 */
#include "dialogs/sonderzeichen.h"

#include "base/codec.h"

QString SonderzeichenAlle()
{
    QByteArray codes;
    // 224 codes minus 10 digits and 52 letters leave 162 characters, decoded as Windows-1252.
    for (int c = 32; c <= 255; ++c) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            continue;
        codes.append(char(c));
    }
    return platform::fromCp1252(codes);
}

QStringList SonderzeichenSaetze()
{
    const QList<QPair<QString, QString>> saetze = {
        {QStringLiteral("Alle"), SonderzeichenAlle()},
        {QStringLiteral("Deutsch"), QStringLiteral("äÄöÖüÜß")},
        {QStringLiteral("Dänisch"), QStringLiteral("æÆåÅøØ")},
        {QStringLiteral("Spanisch"), QStringLiteral("Ññéíó¡!")},
        {QStringLiteral("Zeichen"), QStringLiteral("©®™¶£$@€")},
        {QStringLiteral("Zahlen"), QStringLiteral("+-±×·•÷<«=»>¼½¾¹²³%‰øØ°~¶")},
        {QStringLiteral("Paarweise"), QStringLiteral("«»{}[]“”")},
    };
    QStringList eintraege;
    for (const auto &s : saetze)
        eintraege << s.first.leftJustified(12, QLatin1Char(' ')) + QString(29, QLatin1Char(' ')) + QLatin1Char(';') + s.second;
    return eintraege;
}

QString SonderzeichenSatzName(const QString &eintrag)
{
    return eintrag.left(12).trimmed();
}

QString SonderzeichenAusEintrag(const QString &eintrag)
{
    // The padding comes before any characters, so the first " ;" is always the separator, even in
    // "Alle", which holds a blank and ";" itself.
    const qsizetype p = eintrag.indexOf(QStringLiteral(" ;"));
    return p < 0 ? QString() : eintrag.mid(p + 2);
}

QStringList SonderzeichenListe(const QString &zeichen)
{
    QStringList liste;
    for (QChar c : zeichen)
        liste << QLatin1Char(' ') + QString(c);
    return liste;
}

QString SonderzeichenAusListe(const QString &listeneintrag)
{
    return listeneintrag.mid(1, 1);
}
