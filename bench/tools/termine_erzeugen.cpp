// Writes a generated appointment file for measurements of the real programs:
//   termine_erzeugen <file> <lines> [<yyyy-mm-dd>]
// The date is the day of the save (default three days before the benchmarks' day).
#include "support/generator.h"

#include <QDate>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: termine_erzeugen <Datei> <Zeilen> [<jjjj-mm-tt>]\n");
        return 2;
    }
    const int n = QByteArray(argv[2]).toInt();
    const QDate gespeichert =
        argc > 3 ? QDate::fromString(QString::fromLocal8Bit(argv[3]), Qt::ISODate) : bench::Stichtag().date().addDays(-3);
    if (n < 0 || QByteArray(argv[2]) != QByteArray::number(n) || !gespeichert.isValid()) {
        std::fprintf(stderr, "Zeilenzahl oder Datum ungültig\n");
        return 2;
    }
    const QByteArray inhalt = bench::TermineDateiErzeugen(bench::TermineErzeugen(n, gespeichert));
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size()) {
        std::fprintf(stderr, "Kann %s nicht schreiben\n", argv[1]);
        return 1;
    }
    return 0;
}
