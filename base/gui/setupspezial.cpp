#include "base/gui/setupspezial.h"

#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "base/einsatz.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/programm.h"
#include "base/text.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString kTitel = QStringLiteral("Setup spezial");

QString crlf(const QString &text)
{
    return Ersetzen(text, QStringLiteral("~"), QStringLiteral("\r\n"));
}

// Without an installed printer (or with $QUENDRA_DRUCK_PDF) the job becomes a numbered PDF file.
void druckerWaehlen(QPrinter &drucker)
{
    QString ordner = qEnvironmentVariable("QUENDRA_DRUCK_PDF");
    if (ordner.isEmpty() && !QPrinterInfo::availablePrinters().isEmpty())
        return;
    if (ordner.isEmpty())
        ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Dorvel-Ausdrucke");
    QDir().mkpath(ordner);
    int hoechste = 0;
    const QRegularExpression muster(QStringLiteral("^(\\d{4})-.*\\.pdf$"), QRegularExpression::CaseInsensitiveOption);
    for (const QString &n : QDir(ordner).entryList(QDir::Files)) {
        const auto m = muster.match(n);
        if (m.hasMatch())
            hoechste = qMax(hoechste, m.captured(1).toInt());
    }
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(QStringLiteral("%1/%2-SetupSpezial.pdf").arg(ordner).arg(hoechste + 1, 4, 10, QLatin1Char('0')));
}

void berichtDrucken(const QString &bericht)
{
    QStringList zeilen;
    zeilen << QStringLiteral("Einstellung Spezial ") + QStringLiteral("Quendras-Dorvel") + QStringLiteral(" Version ")
            + VersionsAnzeige();
    zeilen << QString();
    zeilen << QStringLiteral("Datum ") + platform::now().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    zeilen << QString() << QString();
    zeilen << platform::splitLines(bericht);

    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    druckerWaehlen(drucker);
    QPainter maler;
    if (!maler.begin(&drucker))
        return; // printer errors are not reported here
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSizeF(13);
    maler.setFont(schrift);
    const QFontMetricsF metrik(schrift, &drucker);
    double y = metrik.ascent();
    for (const QString &z : zeilen) {
        if (y > drucker.pageLayout().paintRectPixels(drucker.resolution()).height()) {
            drucker.newPage();
            y = metrik.ascent();
        }
        maler.drawText(QPointF(0, y), z);
        y += metrik.lineSpacing();
    }
    maler.end();
}

} // namespace

bool SetupSpezial()
{
    const QString frage = crlf(QStringLiteral("Einige Einstellungen sind sehr exotisch oder nur für den Einsatz nach "
                                              "Absprache gedacht.~~Geben Sie jetzt den Schlüssel ein."));
    const QString eingabe = InputBoxMitHilfe(frage, kTitel, QString(), ProgrammOrdner() + QStringLiteral("/Dorvel.hlp"), 1009);
    if (eingabe.isEmpty())
        return false;
    const QStringList felder = SetupSpezialFelder(eingabe);
    if (felder.value(2).trimmed().isEmpty()) {
        platform::MsgBox(QStringLiteral("Überprüfen Sie bitte noch einmal Ihre Eingabe »") + eingabe + QStringLiteral("«."),
                         platform::vbOKOnly | platform::vbCritical, kTitel);
        return false;
    }
    const QString alt = IniLesen(felder[0], felder[1], felder[2], QString());
    const QString neu = IniSchreiben(felder[0], felder[1], felder[2], felder[3]);
    const QString bericht = crlf(QStringLiteral("Entsprechend Ihrer Eingabe~~»") + eingabe
                                 + QStringLiteral("«~~wurde der Wert von »") + alt + QStringLiteral("« in »") + neu
                                 + QStringLiteral("« geändert.~~"));
    const int antwort = platform::MsgBox(bericht + QStringLiteral("Wünschen Sie einen Ausdruck?"),
                                         platform::vbYesNo | platform::vbInformation | platform::vbDefaultButton2, kTitel);
    if (antwort == platform::vbYes)
        berichtDrucken(bericht);
    return true;
}
