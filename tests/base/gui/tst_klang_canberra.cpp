// The desktop sound player: a file it cannot decode is reported once, a missing sound device
// is no error.
#include "base/dialog.h"
#include "base/gui/klang_canberra.h"
#include "base/klang.h"
#include "testsupport.h"

#include <QApplication>
#include <QTest>

#include <cstdint>

namespace {

// A short silent wave file: 8 kHz, 16 bit, mono.
QByteArray welle()
{
    // The 1600 zero bytes are 800 samples of 16-bit silence, a tenth of a second at 8000 samples
    // per second.
    const QByteArray daten(1600, '\0');
    // Writes a 32-bit value lowest byte first, the byte order RIFF files use for their numbers.
    auto u32 = [](quint32 v) {
        return QByteArray(1, char(v & 0xff)) + char((v >> 8) & 0xff) + char((v >> 16) & 0xff) + char(v >> 24);
    };
    auto u16 = [](quint16 v) { return QByteArray(1, char(v & 0xff)) + char(v >> 8); };
    // Fields in order: RIFF size 36 + 1600 = 1636 (the file minus its first 8 bytes), fmt chunk
    // size 16, PCM format 1, one channel, 8000 samples per second, byte rate 8000 × 2 = 16000,
    // block size 2, 16 bits per sample, then the data chunk.
    return "RIFF" + u32(36 + quint32(daten.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000)
           + u32(16000) + u16(2) + u16(16) + "data" + u32(quint32(daten.size())) + daten;
}

} // namespace

class TstKlangCanberra : public QObject
{
    Q_OBJECT
    testsupport::Installation inst{false};

private slots:
    void initTestCase()
    {
        inst.activate();
        // The player is installed once, after the test installation is active, and serves every
        // test function below.
        platform::KlangSpielerInstallieren();
    }

    void unplayableFileReportedOnce()
    {
        const QString kaputt = inst.app + QStringLiteral("/Dorvelol.wav");
        const QString gut = inst.app + QStringLiteral("/Gut.wav");
        testsupport::writeFile(kaputt, "Das ist kein Klang, nur Text.\r\n");
        testsupport::writeFile(gut, welle());
        QStringList boxen;
        // Each box is captured instead of shown and answered with No, so the loop never waits for
        // input.
        platform::setMsgBoxHandler([&](const QString &text, int, const QString &) {
            boxen << text;
            return int(platform::vbNo);
        });
        // Three rounds of the bad and the good file: the bad file must give one box, not three,
        // and the good file none.
        for (int i = 0; i < 3; ++i) {
            KlangAusgeben(kaputt);
            KlangAusgeben(gut);
        }
        // An empty name must not add a box either.
        KlangAusgeben(QString());
        platform::setMsgBoxHandler({});
        QCOMPARE(boxen.size(), 1);
        QVERIFY2(boxen[0].contains(QStringLiteral("Fehler bei Tonausgabe")), qPrintable(boxen[0]));
        QVERIFY2(boxen[0].contains(QStringLiteral("Ungültiges Dateiformat (321).")), qPrintable(boxen[0]));
    }
};

QTEST_MAIN(TstKlangCanberra)
#include "tst_klang_canberra.moc"
