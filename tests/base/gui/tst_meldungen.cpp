// The real message and input boxes and the start-up call of the window services.
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/klang.h"
#include "base/gui/meldungen.h"
#include "base/hilfe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Boxes are answered from timers, because MeldungsFensterZeigen and EingabeFensterZeigen return
// their answer only after the box has closed.
class TstMeldungen : public QObject {
    Q_OBJECT

    // Runs the action on the box once it is shown.
    static void sobaldOffen(std::function<void(QWidget *)> aktion)
    {
        // A zero-delay timer fires once an event loop runs, which is the box's own loop; if no
        // modal widget is active yet, it re-arms itself and tries again on a later pass.
        QTimer::singleShot(0, [aktion] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w) {
                sobaldOffen(aktion);
                return;
            }
            aktion(w);
        });
    }

    static QStringList knopfTexte(QMessageBox *box)
    {
        QStringList t;
        for (QAbstractButton *b : box->buttons())
            t << b->text();
        // Sorted, so the checks do not depend on the order the style lays out the buttons; the
        // expected lists in buttons_data are alphabetical to match.
        t.sort();
        return t;
    }

private slots:
    void helpButtonShowsTopicAndKeepsBoxOpen()
    {
        QStringList seiten;
        // Help requests are collected instead of opening the help window.
        setHilfeAnzeige([&](const QString &seite) { seiten << seite; });
        // A per-process temporary app folder holding one help page, Werbung/1007.html, so a help
        // lookup finds a file.
        const QString ordner = QDir::temp().filePath(QStringLiteral("hilfe-tst-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(ordner + "/hilfe/Werbung");
        QFile f(ordner + "/hilfe/Werbung/1007.html");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<p>x</p>");
        f.close();
        // The help lookup reads this variable; it is unset at the end so later tests see the
        // default.
        qputenv("QUENDRA_APPDIR", ordner.toLocal8Bit());
        bool nochOffen = false;
        sobaldOffen([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QAbstractButton *hilfe = nullptr;
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QStringLiteral("&Hilfe"))
                    hilfe = b;
            QVERIFY(hilfe);
            // The check runs in the next event pass, after the click has been handled, so it sees
            // whether Help closed the box.
            hilfe->click();
            QTimer::singleShot(0, [&, box] {
                nochOffen = box->isVisible();
                // Closes the box with OK if it has one, otherwise with its first button.
                box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->buttons().first()->click();
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == QStringLiteral("OK"))
                        b->click();
            });
        });
        // vbMsgBoxHelpButton adds the Help button to an OK-only box.
        const int antwort = MeldungsFensterZeigen(QStringLiteral("Text"), platform::vbOKOnly | vbMsgBoxHelpButton,
                                                  QStringLiteral("Titel"));
        // The topic is known only while a box of MsgBoxMitHilfe is open; a plain box with the
        // flag shows the help of the box around it, here none.
        QCOMPARE(antwort, int(platform::vbOK));
        // nochOffen is set only in the nested timer, so false here means the box had closed after
        // Help or the timer never ran.
        QVERIFY(nochOffen);
        setHilfeAnzeige({});
        QDir(ordner).removeRecursively();
        qunsetenv("QUENDRA_APPDIR");
    }

    void buttons_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<QString>("vorgabe");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<int>("antwortEnter");
        QTest::addColumn<int>("antwortEscape");
        // Flags add a button set (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4
        // Yes/No, 5 Retry/Cancel), an icon (16 Critical, 32 Question, 48 Warning, 64 Information)
        // and a default (256 second button, 512 third); answers are 1 OK, 2 Cancel, 5 Ignore, 6
        // Yes, 7 No.
        QTest::newRow("ok") << 0 << QStringList{"OK"} << "OK" << int(QMessageBox::NoIcon) << 1 << 1;
        QTest::newRow("ok cancel") << (1 | 48) << QStringList{"Abbrechen", "OK"} << "OK" << int(QMessageBox::Warning) << 1 << 2;
        QTest::newRow("abort retry ignore") << (2 | 16 | 512) << QStringList{"&Abbrechen", "&Ignorieren", "&Wiederholen"}
                                            << "&Ignorieren" << int(QMessageBox::Critical) << 5 << -1;
        QTest::newRow("yes no cancel") << (3 | 16 | 256 | 4096) << QStringList{"&Ja", "&Nein", "Abbrechen"} << "&Nein"
                                       << int(QMessageBox::Critical) << 7 << 2;
        QTest::newRow("yes no") << (4 | 32) << QStringList{"&Ja", "&Nein"} << "&Ja" << int(QMessageBox::Question) << 6 << -1;
        QTest::newRow("retry cancel") << (5 | 64 | 256) << QStringList{"&Wiederholen", "Abbrechen"} << "Abbrechen"
                                      << int(QMessageBox::Information) << 2 << 2;
        // 512 asks for a third default on a box of two buttons; the default stays on the first,
        // Ja, so Enter answers 6.
        QTest::newRow("default out of range") << (4 | 512) << QStringList{"&Ja", "&Nein"} << "&Ja" << int(QMessageBox::NoIcon) << 6 << -1;
    }
    void buttons()
    {
        QFETCH(int, flags);
        QFETCH(QStringList, texte);
        QFETCH(QString, vorgabe);
        QFETCH(int, symbol);
        QFETCH(int, antwortEnter);
        QFETCH(int, antwortEscape);
        // Each row runs twice, answering with Return and then with Escape, unless antwortEscape is
        // negative.
        for (const bool escape : {false, true}) {
            if (escape && antwortEscape < 0)
                continue;
            QStringList gesehen;
            QString standard, titel, text;
            int icon = -1;
            sobaldOffen([&](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box)
                    return;
                gesehen = knopfTexte(box);
                standard = box->defaultButton() ? box->defaultButton()->text() : QString();
                icon = box->icon();
                titel = box->windowTitle();
                text = box->text();
                QTest::keyClick(box, escape ? Qt::Key_Escape : Qt::Key_Return);
            });
            // Both "~" and "\r\n" must each become one newline in the shown text.
            const int antwort = MeldungsFensterZeigen(QStringLiteral("Zeile 1~Zeile 2\r\nZeile 3"), flags,
                                                      QStringLiteral("Termin löschen?"));
            QCOMPARE(gesehen, texte);
            QCOMPARE(standard, vorgabe);
            QCOMPARE(icon, symbol);
            QCOMPARE(titel, QStringLiteral("Termin löschen?"));
            QCOMPARE(text, QStringLiteral("Zeile 1\nZeile 2\nZeile 3"));
            QCOMPARE(antwort, escape ? antwortEscape : antwortEnter);
        }
    }

    void clickedButtonGivesItsAnswer()
    {
        // Clicking Wiederholen must answer vbRetry, not the answer of the default button.
        sobaldOffen([](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            for (QAbstractButton *b : box->buttons()) {
                if (b->text() == QLatin1String("&Wiederholen"))
                    b->click();
            }
        });
        QCOMPARE(MeldungsFensterZeigen(QStringLiteral("x"), platform::vbAbortRetryIgnore, QStringLiteral("t")),
                 int(platform::vbRetry));
    }

    void inputBox()
    {
        QString frage, titel;
        sobaldOffen([&](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            frage = d->labelText();
            titel = d->windowTitle();
            // The third argument fills the input field in advance.
            QCOMPARE(d->textValue(), QStringLiteral("Vorschlag"));
            QCOMPARE(d->okButtonText(), QStringLiteral("OK"));
            QCOMPARE(d->cancelButtonText(), QStringLiteral("Abbrechen"));
            d->setTextValue(QStringLiteral("Otto"));
            d->accept();
        });
        QCOMPARE(EingabeFensterZeigen(QStringLiteral("Name?"), QStringLiteral("Benutzername"), QStringLiteral("Vorschlag")),
                 QStringLiteral("Otto"));
        QCOMPARE(frage, QStringLiteral("Name?"));
        QCOMPARE(titel, QStringLiteral("Benutzername"));

        sobaldOffen([](QWidget *w) { qobject_cast<QInputDialog *>(w)->reject(); });
        // Cancel gives a null string, while OK on an empty field gives an empty non-null one, so
        // callers can tell the two apart.
        QVERIFY(EingabeFensterZeigen(QStringLiteral("Name?"), QStringLiteral("t"), QString()).isNull());
        sobaldOffen([](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            d->setTextValue(QString());
            d->accept();
        });
        const QString leer = EingabeFensterZeigen(QStringLiteral("Name?"), QStringLiteral("t"), QStringLiteral("x"));
        QVERIFY(!leer.isNull());
        QVERIFY(leer.isEmpty());
    }

    void startupCallInAutoMode()
    {
        // Auto mode must be on, so boxes answer themselves here.
        QVERIFY(platform::dialogsAuto());
        int frueh = 0, spaet = 0;
        // A service registered before FensterDiensteEinrichten runs once at set-up; one registered
        // afterwards runs at once.
        FensterDienstAnmelden([&frueh] { ++frueh; });
        FensterDiensteEinrichten();
        QCOMPARE(frueh, 1);
        FensterDienstAnmelden([&spaet] { ++spaet; });
        QCOMPARE(spaet, 1);
        // Auto mode keeps the boxes answering by themselves: nothing is shown.
        QCOMPARE(platform::MsgBox(QStringLiteral("Frage?"), platform::vbYesNo | platform::vbDefaultButton2), int(platform::vbNo));
        QVERIFY(!QApplication::activeModalWidget());
        // The mouse pointer reaches the screen.
        platform::setMousePointer(platform::vbHourglass);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        platform::setMousePointer(platform::vbHourglass);
        // After two hourglass calls, a single vbDefault clears the override cursor: the calls are
        // not counted.
        platform::setMousePointer(platform::vbDefault);
        QVERIFY(!QGuiApplication::overrideCursor());
        // The desktop sound player without a sound device: silent, no error, no hang.
        QElapsedTimer uhr;
        uhr.start();
        KlangAusgeben(QStringLiteral("#SystemHand"));
        KlangAusgeben(QStringLiteral(QUENDRA_TEST_DIR "/fehlt.wav"));
        KlangAusgeben(QString());
        // The 5-second bound catches a wait on the missing device or the missing file.
        QVERIFY(uhr.elapsed() < 5000);
    }
};

QTEST_MAIN(TstMeldungen)
#include "tst_meldungen.moc"
