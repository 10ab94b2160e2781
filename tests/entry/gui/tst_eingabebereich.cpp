// The entry window driven through its keys and commands on a fixture installation: typing
// into each field of the edit pane (the stored line after every key), the date field and
// its check, Enter and the hints, the date picks, the list commands and the insertions.
// The dialogs answer through the window's replaceable dialog functions.
#include "base/clock.h"
#include "base/dialog.h"
#include "base/gui/meldungen.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/programm.h"
#include "entry/gui/hauptfenster.h"
#include "entry/terminzeile.h"

#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// The fixture installation that every test copies afresh; the source-directory macro and the
// relative path join into one string literal at compile time.
const QString fixture = QStringLiteral(QUENDRA_SOURCE_DIR "/tests/entry/fixtures/dorvelin");

// The stored value of one field of a line.
QString feldwert(const QString &zeile, const QString &feld)
{
    // Parses the whole stored line and picks one part by the widget's object name. Any name not
    // listed, STMeldung among them, yields the message, so callers can pass the object name of the
    // field they typed into.
    const Termin t = TerminzeileLesen(zeile);
    if (feld == QLatin1String("SKVon"))
        return t.meldenAb;
    if (feld == QLatin1String("SKBis"))
        return t.meldenBis;
    if (feld == QLatin1String("SKFilter"))
        return t.filter;
    if (feld == QLatin1String("SKZyklus"))
        return t.zyklus;
    if (feld == QLatin1String("SKAdresse"))
        return t.meldenAn;
    if (feld == QLatin1String("STDatum"))
        return t.terminDatum;
    return t.meldung;
}

// Reads what a field shows right now, as opposed to what was stored. Anything that is neither a
// combo box nor a line edit must be a QPlainTextEdit, since the last cast is used without a check.
QString feldtext(QWidget *w)
{
    if (auto *k = qobject_cast<QComboBox *>(w))
        return k->currentText();
    if (auto *l = qobject_cast<QLineEdit *>(w))
        return l->text();
    return qobject_cast<QPlainTextEdit *>(w)->toPlainText();
}

} // namespace

// Each test builds a fresh window on a fresh copy of the fixture through starten(). Message boxes
// and the month sheet are answered by recording stubs, and the clock is fixed at 16.12.2026 08:00,
// so "today" in every expectation is 16.12.2026.
class TstEingabebereich : public QObject
{
    Q_OBJECT

private:
    // Declared before m_fenster, so the window is destroyed before the installation when the
    // object goes away; starten() and cleanup() keep the same order by hand.
    std::unique_ptr<testsupport::Installation> m_inst;
    std::unique_ptr<Main> m_fenster;
    // Every message box shown, as "title: text", in the order shown.
    QStringList m_boxen;
    // Zero means each box gets platform::defaultAnswer for its flags; any other value is returned
    // for every box instead.
    int m_antwort = 0;
    // The month sheet: what it was asked, and what it answers.
    QStringList m_blattAufrufe;
    QString m_blattAntwort;

    // The order matters. The old window goes first so it never outlives its installation. The data
    // file is written and the installation activated before Main exists. The date-pick stub is set
    // before Form_Load, so a pick during loading already reaches it. m_boxen is cleared last so
    // that boxes from loading do not count. A non-empty datei replaces Dorvel.Dvl.
    Main &starten(const QByteArray &datei = QByteArray())
    {
        m_fenster.reset();
        m_inst = std::make_unique<testsupport::Installation>(false);
        m_inst->copyFixture(fixture);
        if (!datei.isEmpty())
            testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl"), datei);
        m_inst->activate();
        BefehlszeileSetzen({});
        NurLesenSetzen(false);
        m_fenster = std::make_unique<Main>();
        Main &f = *m_fenster;
        // Records each call as "title|date|return" and hands back m_blattAntwort. When that is
        // empty it hands back the date it was given, which acts like a pick that changes nothing.
        f.dialoge.datumswahl = [this](QWidget *, const QString &titel, const QString &datum, const QString &zurueck) {
            m_blattAufrufe << titel + u'|' + datum + u'|' + zurueck;
            return m_blattAntwort.isEmpty() ? datum : m_blattAntwort;
        };
        if (!f.Form_Load())
            qWarning("Form_Load failed");
        f.show();
        // Key clicks and focus checks below need the window to be the active one; a failure only
        // warns, and the later focus comparisons then report it.
        QApplication::setActiveWindow(&f);
        if (!QTest::qWaitForWindowActive(&f))
            qWarning("window not active");
        m_boxen.clear();
        return f;
    }

    // The raw stored line of the current entry, not the text the fields show.
    QString aktuelleZeile() const
    {
        return m_fenster->tabelle().zeile(m_fenster->Aktuell());
    }

private slots:
    // Runs once before all tests; the handlers set here stay for every test, while the state they
    // write into is reset in init().
    void initTestCase()
    {
        // The window services of the programs, among them the combo boxes' behaviour.
        FensterDiensteEinrichten();
        platform::setProgramName(QStringLiteral("dorvelin"));
        VersionErmitteln();
        // Fixes "now" at 16.12.2026 08:00. Invalid dates are corrected to this day, and new
        // entries start on it, as in "20261216...".
        platform::setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(8, 0)); });
        // Boxes are never shown. Each one is logged into m_boxen and answered from m_antwort.
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            m_boxen << title + QStringLiteral(": ") + text;
            return m_antwort ? m_antwort : platform::defaultAnswer(flags);
        });
        // Installs a handler that ignores its exit code and does nothing.
        setSofortEndeHandler([](int) {});
    }

    // Resets the recorders and answers before each test, so the expectations of one test never see
    // boxes or sheet calls left over from another.
    void init()
    {
        m_boxen.clear();
        m_antwort = 0;
        m_blattAufrufe.clear();
        m_blattAntwort.clear();
    }

    // Drops the window before the installation it runs on. It also clears the read-only flag,
    // since doppelklickAufsDatum sets it globally.
    void cleanup()
    {
        m_fenster.reset();
        m_inst.reset();
        NurLesenSetzen(false);
    }

    // "\x7f" empties the field (select all, Backspace), "\n" is Enter; every other character
    // is typed. After each key the stored field and the field's own text are compared.
    void tippen_data()
    {
        // The lists gespeichert and sichtbar hold one entry per character of tasten. Entry i is
        // checked right after key i.
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QStringList>("gespeichert");
        QTest::addColumn<QStringList>("sichtbar");
        QTest::addColumn<QString>("nachVerlassen");
        // Line 1: 16.12.2026, "-", "-", "-", "1W", "Bernd", "Chorprobe (...)".
        QTest::newRow("melden bis: leeren und 2t")
            << QStringLiteral("SKBis") << QStringLiteral("\x7f" "2t")
            << QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("2T")}
            << QStringList{QString(), QStringLiteral("2"), QStringLiteral("2T")} << QStringLiteral("2T");
        // Unlike melden bis, this field keeps showing the lower-case "3t" as typed until focus
        // leaves, while the stored value is "3T" at once.
        QTest::newRow("melden ab bleibt wie getippt")
            << QStringLiteral("SKVon") << QStringLiteral("\x7f" "3t")
            << QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("3T")}
            << QStringList{QString(), QStringLiteral("3"), QStringLiteral("3t")} << QStringLiteral("3T");
        // An emptied addressee is stored as "Alle". Each typed prefix is stored capitalised ("a"
        // becomes "A") while the field shows it as typed.
        QTest::newRow("Adresse leeren und anna")
            << QStringLiteral("SKAdresse") << QStringLiteral("\x7f" "anna")
            << QStringList{QStringLiteral("Alle"), QStringLiteral("A"), QStringLiteral("An"), QStringLiteral("Ann"),
                           QStringLiteral("Anna")}
            << QStringList{QString(), QStringLiteral("a"), QStringLiteral("an"), QStringLiteral("ann"),
                           QStringLiteral("anna")}
            << QStringLiteral("Anna");
        // The stored filter drops everything from the space on, so "Mo", "Mo ", "Mo '" and "Mo 'x"
        // all store "Mo". After leaving, the field shows only "Mo".
        QTest::newRow("Filter mit Kommentar")
            << QStringLiteral("SKFilter") << QStringLiteral("\x7f" "Mo 'x")
            << QStringList{QStringLiteral("-"), QStringLiteral("M"), QStringLiteral("Mo"), QStringLiteral("Mo"),
                           QStringLiteral("Mo"), QStringLiteral("Mo")}
            << QStringList{QString(), QStringLiteral("M"), QStringLiteral("Mo"), QStringLiteral("Mo "),
                           QStringLiteral("Mo '"), QStringLiteral("Mo 'x")}
            << QStringLiteral("Mo");
        QTest::newRow("Zyklus")
            << QStringLiteral("SKZyklus") << QStringLiteral("\x7f" "1m")
            << QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("1M")}
            << QStringList{QString(), QStringLiteral("1"), QStringLiteral("1m")} << QStringLiteral("1M");
        // An emptied message is stored as "?". A line break appears as "°°" in the stored line,
        // but a trailing break alone is not stored yet: "Ab\n" still stores "Ab".
        QTest::newRow("Meldung mit Zeilenumbruch")
            << QStringLiteral("STMeldung") << QStringLiteral("\x7f" "Ab\nc")
            << QStringList{QStringLiteral("?"), QStringLiteral("A"), QStringLiteral("Ab"), QStringLiteral("Ab"),
                           QStringLiteral("Ab°°c")}
            << QStringList{QString(), QStringLiteral("A"), QStringLiteral("Ab"), QStringLiteral("Ab\n"),
                           QStringLiteral("Ab\nc")}
            << QStringLiteral("Ab\nc");
    }

    void tippen()
    {
        QFETCH(QString, feld);
        QFETCH(QString, tasten);
        QFETCH(QStringList, gespeichert);
        QFETCH(QStringList, sichtbar);
        QFETCH(QString, nachVerlassen);
        Main &f = starten();
        f.AuswahlSetzen(1);
        auto *w = f.findChild<QWidget *>(feld);
        QVERIFY(w);
        w->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), w);
        for (int i = 0; i < tasten.size(); ++i) {
            const QChar c = tasten[i];
            // Select-all then Backspace empties the field through real key events, so the window's
            // edit handling runs, unlike a setText() call.
            if (c == u'\x7f') {
                if (auto *k = qobject_cast<QComboBox *>(w))
                    k->lineEdit()->selectAll();
                else
                    qobject_cast<QPlainTextEdit *>(w)->selectAll();
                QTest::keyClick(w, Qt::Key_Backspace);
            } else if (c == u'\n') {
                QTest::keyClick(w, Qt::Key_Return);
            } else {
                QTest::keyClicks(w, QString(c));
            }
            // Both the stored part and the field's own text are checked after every key, and so is
            // the focus, which must not jump away while typing.
            QCOMPARE(feldwert(aktuelleZeile(), feld), gespeichert[i]);
            QCOMPARE(feldtext(w), sichtbar[i]);
            QCOMPARE(QApplication::focusWidget(), w);
        }
        // The caret stays behind the typed text.
        if (auto *k = qobject_cast<QComboBox *>(w))
            QCOMPARE(k->lineEdit()->cursorPosition(), int(k->currentText().size()));
        // Any change from typing marks the table as unsaved.
        QVERIFY(f.Ungespeichert());
        // The other fields of the line are untouched.
        const Termin t = TerminzeileLesen(aktuelleZeile());
        QCOMPARE(t.terminDatum, QStringLiteral("20261216"));
        // The message is only untouched when it was not the field under test.
        if (feld != QLatin1String("STMeldung"))
            QCOMPARE(t.meldung, QStringLiteral("Chorprobe ({ZyklusZähler:13}. Probe)"));
        // Leaving the field is what turns the displayed text into its normalised form, e.g. "3t"
        // into "3T", and resets the status to "Bereit".
        f.ListeAnzeige->setFocus(Qt::TabFocusReason);
        QCOMPARE(feldtext(w), nachVerlassen);
        QCOMPARE(f.Panel(QStringLiteral("Status")), QStringLiteral("Bereit"));
    }

    // The warning for a refused code follows the field's text key by key: "\x7f" empties
    // the field, "\b" is Backspace. Without a warning the field's hint shows again.
    void codeWarnung_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tasten");
        // One flag per key: whether the status shows the "stays unchanged" warning after it.
        QTest::addColumn<QList<bool>>("warnung");
        QTest::newRow("melden ab 2T") << QStringLiteral("SKVon") << QStringLiteral("melden ab")
                                      << QStringLiteral("\x7f" "2T") << QList<bool>{false, true, false};
        QTest::newRow("melden bis 2t, zurück, w")
            << QStringLiteral("SKBis") << QStringLiteral("melden bis") << QStringLiteral("\x7f" "2t\bw")
            << QList<bool>{false, true, false, true, false};
        // Keys empty, '0', 'w', Backspace, Backspace, '3', 't' give the texts "", "0", "0w", "0",
        // "", "3", "3t". Only "" and "3t" are accepted, which gives
        // false,true,true,true,false,true,false.
        QTest::newRow("Zyklus 0w, leeren, 3t")
            << QStringLiteral("SKZyklus") << QStringLiteral("Zyklus") << QStringLiteral("\x7f" "0w\b\b3t")
            << QList<bool>{false, true, true, true, false, true, false};
    }

    // The hint shown on entering the field is kept, and after each key the status must be either
    // that hint or a warning naming the field.
    void codeWarnung()
    {
        QFETCH(QString, feld);
        QFETCH(QString, name);
        QFETCH(QString, tasten);
        QFETCH(QList<bool>, warnung);
        Main &f = starten();
        f.AuswahlSetzen(1);
        auto *k = f.findChild<QComboBox *>(feld);
        QVERIFY(k);
        k->setFocus(Qt::TabFocusReason);
        const QString hinweis = f.Panel(QStringLiteral("Status"));
        // Every field hint is phrased as a question, which tells the hint apart from "Bereit" and
        // from a warning.
        QVERIFY(hinweis.endsWith(u'?'));
        for (int i = 0; i < tasten.size(); ++i) {
            const QChar c = tasten[i];
            if (c == u'\x7f') {
                k->lineEdit()->selectAll();
                QTest::keyClick(k, Qt::Key_Backspace);
            } else if (c == u'\b') {
                QTest::keyClick(k, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(k, QString(c));
            }
            const QString status = f.Panel(QStringLiteral("Status"));
            // Key index, field text and status go into the failure message so a broken row points
            // at the exact key.
            const QString was = QStringLiteral("after key %1, text \"%2\": %3").arg(i).arg(k->currentText(), status);
            if (warnung[i])
                QVERIFY2(status.startsWith(QStringLiteral("»%1« bleibt unverändert").arg(name)), qPrintable(was));
            else
                QVERIFY2(status == hinweis, qPrintable(was));
        }
        // A refused code shown on leaving the field keeps its warning; another line's codes
        // take it away.
        QTest::keyClick(k, Qt::Key_Backspace);
        f.ListeAnzeige->setFocus(Qt::TabFocusReason);
        QVERIFY(f.Panel(QStringLiteral("Status")).startsWith(QStringLiteral("»%1«").arg(name)));
        f.AuswahlSetzen(2);
        QCOMPARE(f.Panel(QStringLiteral("Status")), QStringLiteral("Bereit"));
    }

    // Walks the seven fields by Enter, checking the focus and the field's hint at each stop; Enter
    // is never pressed on the last field.
    void hinweiseUndEnter()
    {
        Main &f = starten();
        const QList<QPair<QWidget *, QString>> felder{
            {f.STDatum, QStringLiteral("Wann ist der Termin? Doppelklick aktiviert das Kalenderblatt.")},
            {f.SKVon, QStringLiteral("Wie früh soll die Meldung ausgegeben werden?")},
            {f.SKBis, QStringLiteral("Wie lange soll die Meldung ausgegeben werden?")},
            {f.SKFilter, QStringLiteral("Legen Sie einen Termin-Ausgabe-Filter fest.")},
            {f.SKZyklus, QStringLiteral("Soll der Termin nach Ablauf zyklisch wiederholt werden?")},
            {f.SKAdresse, QStringLiteral("Auf welchen Stationen soll der Termin ausgegeben werden?")},
            {f.STMeldung, QStringLiteral("Wie lautet die Meldung?")},
        };
        const QString vorher = aktuelleZeile();
        f.STDatum->setFocus(Qt::TabFocusReason);
        // Enter walks from field to field and changes nothing.
        for (int i = 0; i < felder.size(); ++i) {
            QCOMPARE(QApplication::focusWidget(), felder[i].first);
            QCOMPARE(f.Panel(QStringLiteral("Status")), felder[i].second);
            // Entering the date field selects its whole text, which datumsfeld relies on for its
            // single Backspace.
            if (i == 0)
                QCOMPARE(f.STDatum->selectedText(), f.STDatum->text());
            if (i + 1 < felder.size())
                QTest::keyClick(felder[i].first, Qt::Key_Return);
        }
        QCOMPARE(aktuelleZeile(), vorher);
        // Enter on the filter must not pick a list entry; the filter still shows "-".
        QCOMPARE(f.SKFilter->currentText(), QStringLiteral("-"));
        // Leaving any field says "Bereit".
        f.ListeAnzeige->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.Panel(QStringLiteral("Status")), QStringLiteral("Bereit"));
    }

    // The "angezeigt" column holds dd.mm.yyyy. Text that is no date, even an empty one, becomes
    // today, 16.12.2026, with a box prefixed by the program title.
    void datumsfeld_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("angezeigt");
        QTest::addColumn<QString>("box");
        QTest::newRow("kurze Form") << QStringLiteral("1.5.2027") << QStringLiteral("01.05.2027") << QString();
        QTest::newRow("kein Datum") << QStringLiteral("xyz") << QStringLiteral("16.12.2026")
                                    << QStringLiteral(": »xyz« ist kein gültiges Datum. Setze Datum auf heute!");
        QTest::newRow("leer") << QString() << QStringLiteral("16.12.2026")
                              << QStringLiteral(": »« ist kein gültiges Datum. Setze Datum auf heute!");
    }

    void datumsfeld()
    {
        QFETCH(QString, getippt);
        QFETCH(QString, angezeigt);
        QFETCH(QString, box);
        Main &f = starten();
        f.AuswahlSetzen(2);
        f.STDatum->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.STDatum, Qt::Key_Backspace); // the whole text is selected
        QTest::keyClicks(f.STDatum, getippt);
        // Nothing is taken over while typing.
        QVERIFY(aktuelleZeile().startsWith(QStringLiteral("20261224")));
        QTest::keyClick(f.STDatum, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.SKVon);
        QCOMPARE(f.STDatum->text(), angezeigt);
        QCOMPARE(m_boxen, box.isEmpty() ? QStringList() : QStringList{platform::applicationTitle() + box});
        // Turns the shown date into the stored yyyymmdd form, e.g. "01.05.2027" gives "2027" +
        // "05" + "01" = "20270501", and this must head the line.
        QCOMPARE(aktuelleZeile().left(8), QString(angezeigt.mid(6, 4) + angezeigt.mid(3, 2) + angezeigt.left(2)));
        // The message starts at column 37 after the fixed-width parts (8 date, 4, 4, 10, 4 and 7
        // characters). It must survive the date change.
        QCOMPARE(aktuelleZeile().mid(37), QStringLiteral("Weihnachtsfeier im Büro°°Wichteln!"));
    }

    void datumsfeldUnberuehrt()
    {
        // Passing through the fields of a damaged line changes nothing of it.
        Main &f = starten("..Dorvelin 4\r\n2001\r\n20261224-   -   -         -   Alle   gut\r\n");
        // The damaged "2001" line is kept as the raw text of row 0, not rebuilt into a full
        // appointment line.
        QCOMPARE(f.tabelle().zeile(0), QStringLiteral("2001"));
        f.AuswahlSetzen(0);
        f.STDatum->setFocus(Qt::TabFocusReason);
        // Seven Tabs from the date field pass through all seven fields, each with its leave
        // handling.
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        f.ListeAnzeige->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.tabelle().zeile(0), QStringLiteral("2001"));
        QVERIFY(m_boxen.isEmpty());
        // Saving keeps it byte for byte.
        QVERIFY(f.Speichern());
        QVERIFY(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl")).contains("\r\n2001\r\n"));
    }

    void speichernUebernimmtNichts()
    {
        // An empty table: the placeholder line is saved as it is, not as an appointment "?".
        Main &f = starten("..Dorvelin 4\r\n");
        // A file with only a header loads as one placeholder line holding the date 31.12.2027.
        QCOMPARE(f.tabelle().zeile(0), QStringLiteral("20271231"));
        QVERIFY(f.Speichern());
        // The header is rewritten with the running program's VersionsText, not the "4" read from
        // the file.
        QCOMPARE(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl")),
                 "..Dorvelin " + VersionsText().toLatin1() + "\r\n20271231\r\n");
    }

    void speichernBehaeltKommentarUndSchreibweise()
    {
        // A filter comment and the case of the addressee and codes survive passing through
        // the fields and a save of an untouched line.
        Main &g = starten("..Dorvelin 4\r\n20261224-   -   Mo 'Kom   -   anna   x\r\n");
        g.AuswahlSetzen(0);
        g.STDatum->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        g.ListeAnzeige->setFocus(Qt::TabFocusReason);
        // The untouched line must come back character for character: the comment "'Kom" and the
        // lower-case "anna" and "x" remain, although typing would have dropped or capitalised
        // them.
        QCOMPARE(g.tabelle().zeile(0), QStringLiteral("20261224-   -   Mo 'Kom   -   anna   x"));
        QVERIFY(g.Speichern());
        QVERIFY(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl"))
                    .endsWith("\r\n20261224-   -   Mo 'Kom   -   anna   x\r\n"));
    }

    // "von" picks the melden-ab label, otherwise melden bis. An empty code means a refused pick
    // whose box text is given.
    void datumslabels_data()
    {
        QTest::addColumn<bool>("von");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("box");
        // The appointment: 24.12.2026.
        QTest::newRow("bis 1000 Tage") << false << QStringLiteral("19.09.2029") << QStringLiteral("143W") << QString();
        QTest::newRow("bis 6997 Tage") << false << QStringLiteral("19.02.2046") << QStringLiteral("230M") << QString();
        QTest::newRow("bis 30440 Tage") << false << QStringLiteral("28.04.2110") << QStringLiteral("83J") << QString();
        QTest::newRow("ab 3 Tage vorher") << true << QStringLiteral("21.12.2026") << QStringLiteral("3T") << QString();
        QTest::newRow("ab am Tag") << true << QStringLiteral("24.12.2026") << QStringLiteral("-") << QString();
        QTest::newRow("bis am Tag") << false << QStringLiteral("24.12.2026") << QStringLiteral("-") << QString();
        QTest::newRow("ab danach")
            << true << QStringLiteral("25.12.2026") << QString()
            << QStringLiteral("Termin melden ab: Bitte wählen Sie einen Tag, der vor dem Termin liegt.");
        QTest::newRow("bis davor")
            << false << QStringLiteral("23.12.2026") << QString()
            << QStringLiteral("Termin melden bis: Bitte wählen Sie einen Tag, der nach dem Termin liegt.");
    }

    // Clicking a label opens the month sheet stubbed in starten(), and the sheet answers
    // m_blattAntwort.
    void datumslabels()
    {
        QFETCH(bool, von);
        QFETCH(QString, tag);
        QFETCH(QString, code);
        QFETCH(QString, box);
        Main &f = starten();
        f.AuswahlSetzen(2);
        const QString vorher = aktuelleZeile();
        m_blattAntwort = tag;
        QLabel *label = von ? f.SBVon : f.SBBis;
        QTest::mouseClick(label, Qt::LeftButton);
        // The sheet gets the label's question as title, the appointment date, and an empty third
        // part.
        QCOMPARE(m_blattAufrufe,
                 QStringList{(von ? QStringLiteral("Termin melden ab?") : QStringLiteral("Termin melden bis?"))
                             + QStringLiteral("|24.12.2026|")});
        QComboBox *ziel = von ? f.SKVon : f.SKBis;
        // Focus moves to the matching code field whether or not the pick was accepted.
        QCOMPARE(QApplication::focusWidget(), ziel);
        if (code.isEmpty()) {
            // A refused pick shows one box, titled by the label's own wording rather than the
            // program title, and leaves the stored line alone.
            QCOMPARE(m_boxen, QStringList{box});
            QCOMPARE(aktuelleZeile(), vorher);
            return;
        }
        QVERIFY(m_boxen.isEmpty());
        QCOMPARE(ziel->currentText(), code);
        QCOMPARE(feldwert(aktuelleZeile(), ziel->objectName()), code);
    }

    // SBVon_Click is called directly while the date field still holds typed text, so the
    // correction has to happen inside the click handler.
    void datumslabelNachUngueltigemDatum()
    {
        // A label pick while the date field holds no date corrects the field first.
        Main &f = starten();
        f.AuswahlSetzen(2);
        f.STDatum->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.STDatum, QStringLiteral("quatsch"));
        m_blattAntwort = QStringLiteral("19.12.2026");
        f.SBVon_Click();
        // The sheet is already given the corrected date, today 16.12.2026, not the invalid text.
        QCOMPARE(m_blattAufrufe, QStringList{QStringLiteral("Termin melden ab?|16.12.2026|")});
        // Sixteen characters cover the corrected date plus the unchanged melden-ab and melden-bis
        // parts, which stay "-".
        QCOMPARE(aktuelleZeile().left(16), QStringLiteral("20261216-   -   "));
        // 19.12. lies after the corrected date 16.12.: refused.
        QCOMPARE(m_boxen, (QStringList{platform::applicationTitle() + QStringLiteral(": »quatsch« ist kein gültiges Datum. Setze Datum auf heute!"),
                                       QStringLiteral("Termin melden ab: Bitte wählen Sie einen Tag, der vor dem "
                                                      "Termin liegt.")}));
    }

    // The double-click sheet is passed the current date both as the date to show and as the third
    // part, unlike the label clicks, which leave the third part empty.
    void doppelklickAufsDatum()
    {
        Main &f = starten();
        f.AuswahlSetzen(2);
        m_blattAntwort = QStringLiteral("02.01.2027");
        QTest::mouseDClick(f.STDatum, Qt::LeftButton);
        QCOMPARE(m_blattAufrufe, QStringList{QStringLiteral("Wählen Sie ein Datum für den Termin|24.12.2026|24.12.2026")});
        QCOMPARE(f.STDatum->text(), QStringLiteral("02.01.2027"));
        // After an accepted pick the focus moves on to the message.
        QCOMPARE(QApplication::focusWidget(), f.STMeldung);
        // The table is sorted only when saved: the line stays where it is.
        QCOMPARE(f.tabelle().zeile(2).left(8), QStringLiteral("20270102"));

        // In read-only mode neither the date double-click nor a label click may open the month
        // sheet.
        NurLesenSetzen(true);
        m_blattAufrufe.clear();
        f.STDatum_DblClick();
        f.SBBis_Click();
        QVERIFY(m_blattAufrufe.isEmpty());
        NurLesenSetzen(false);
    }

    void meldungstasten()
    {
        Main &f = starten();
        f.AuswahlSetzen(3);
        f.STMeldung->setFocus(Qt::TabFocusReason);
        f.STMeldung->moveCursor(QTextCursor::End);
        QTest::keyClick(f.STMeldung, Qt::Key_T, Qt::ControlModifier);
        const QString linie(80, u'-');
        QCOMPARE(f.STMeldung->toPlainText(), QStringLiteral("Miete\n") + linie + u'\n');
        QCOMPARE(f.STMeldung->textCursor().position(), int(f.STMeldung->toPlainText().size()));
        // The stored message turns the first break into "°°" and drops the trailing one, as with
        // typing.
        QCOMPARE(aktuelleZeile().mid(37), QStringLiteral("Miete°°") + linie);

        bool gezoomt = false;
        // The zoom stub checks what it is handed and then replaces the text; returning true
        // accepts it.
        f.dialoge.zoom = [&](QWidget *, Main::ZoomAuftrag &a) {
            gezoomt = true;
            // QCOMPARE leaves its function with a plain return on failure, which cannot compile in
            // a lambda returning bool, so the checks sit in an inner void lambda.
            [&] {
                QCOMPARE(a.titel, QStringLiteral("Zoom (Dorvel-Meldung für den 30.12.2026)"));
                // The zoom dialog gets the message with "\r\n" breaks and the caret at its end;
                // the "\r\n" coming back is turned into "\n" in the field.
                QCOMPARE(a.text, QStringLiteral("Miete\r\n") + linie + QStringLiteral("\r\n"));
                QCOMPARE(a.selStart, int(a.text.size()));
                QCOMPARE(a.maxLaenge, 1024);
            }();
            a.text = QStringLiteral("Miete\r\nzahlen");
            return true;
        };
        QTest::keyClick(f.STMeldung, Qt::Key_F2, Qt::ControlModifier);
        QVERIFY(gezoomt);
        QCOMPARE(f.STMeldung->toPlainText(), QStringLiteral("Miete\nzahlen"));
        QCOMPARE(aktuelleZeile().mid(37), QStringLiteral("Miete°°zahlen"));
        // Cancelled: nothing changes.
        f.dialoge.zoom = [](QWidget *, Main::ZoomAuftrag &a) {
            a.text = QStringLiteral("weg");
            return false;
        };
        f.bezZoomMeldung->click();
        QCOMPARE(aktuelleZeile().mid(37), QStringLiteral("Miete°°zahlen"));
    }

    void einfuegungen()
    {
        Main &f = starten();
        // Characters 6 to 13 of "Paket abholen" select "abholen", the word the insertions below
        // replace.
        f.AuswahlSetzen(0); // 14.12.2026 "Paket abholen"
        QTextCursor c = f.STMeldung->textCursor();
        c.setPosition(6);
        c.setPosition(13, QTextCursor::KeepAnchor); // "abholen"
        f.STMeldung->setTextCursor(c);

        // Formula assistant left without a formula: message and selection stay.
        QString datumGesehen;
        // An empty result from the formula assistant means nothing was chosen; the selection and
        // the message must stay as they are.
        f.dialoge.formelAssistent = [&](QWidget *, const QString &datum) {
            datumGesehen = datum;
            return QString();
        };
        f.mnuFormelAssistent_Click();
        QCOMPARE(datumGesehen, QStringLiteral("14.12.2026"));
        QCOMPARE(f.STMeldung->textCursor().selectedText(), QStringLiteral("abholen"));
        QCOMPARE(aktuelleZeile().mid(37), QStringLiteral("Paket abholen"));

        // A formula replaces the selected word.
        f.dialoge.formelAssistent = [](QWidget *, const QString &) { return QStringLiteral("{Diff:24.12.2026}"); };
        f.mnuFormelAssistent_Click();
        QCOMPARE(aktuelleZeile().mid(37), QStringLiteral("Paket {Diff:24.12.2026}"));

        // The note is inserted at the caret, right after the formula, without separators added.
        f.dialoge.notizen = [](QWidget *) { return QStringLiteral(" Notiz"); };
        f.PulNotizEinfg_Click();
        QCOMPARE(aktuelleZeile().mid(37), QStringLiteral("Paket {Diff:24.12.2026} Notiz"));

        QString schrift;
        // The special-character dialog is passed a non-empty font description; its character goes
        // in at the caret.
        f.dialoge.sonderzeichen = [&](QWidget *, const QString &s) {
            schrift = s;
            return QStringLiteral("€");
        };
        f.PulSonderzeichenEinfg_Click();
        QVERIFY(!schrift.isEmpty());
        QCOMPARE(aktuelleZeile().mid(37), QStringLiteral("Paket {Diff:24.12.2026} Notiz€"));

        // The birthday wizard appends its text and also sets the cycle to one year, in both the
        // stored line and the combo box.
        f.mnuWizardGeb_Click();
        QCOMPARE(aktuelleZeile().mid(37), QStringLiteral("Paket {Diff:24.12.2026} Notiz€wird {DiffJa:14.12.2026} alt"));
        QCOMPARE(feldwert(aktuelleZeile(), QStringLiteral("SKZyklus")), QStringLiteral("1J"));
        QCOMPARE(f.SKZyklus->currentText(), QStringLiteral("1J"));

        // The file link replaces the whole message; a path with "@" keeps its whole path.
        QString pfad = QStringLiteral("/home/anna/Meine Briefe/an@oma.txt");
        QStringList titel;
        f.dialoge.dateiOeffnen = [&](QWidget *, const QString &t, const QString &) {
            titel << t;
            return pfad;
        };
        f.PulPrgStartEinfg_Click();
        QCOMPARE(titel, QStringList{QStringLiteral("Welche Datei soll geöffnet werden?")});
        QCOMPARE(aktuelleZeile().mid(37), QStringLiteral("@@/home/anna/Meine Briefe/an@oma.txt"));
        pfad = QStringLiteral("/home/anna/Brief.txt");
        f.PulPrgStartEinfg_Click();
        QCOMPARE(aktuelleZeile().mid(37), QStringLiteral("@/home/anna/Brief.txt"));
        QCOMPARE(QApplication::focusWidget(), f.STMeldung);
        // A path with characters outside what the line can hold is refused with one box, and the
        // previous link stays.
        pfad = QStringLiteral("/home/anna/日本.txt");
        f.PulPrgStartEinfg_Click();
        QCOMPARE(m_boxen.size(), 1);
        QVERIFY(m_boxen[0].startsWith(QStringLiteral("Meldung öffnet Datei: Der Pfad »/home/anna/日本.txt«")));
        QCOMPARE(aktuelleZeile().mid(37), QStringLiteral("@/home/anna/Brief.txt"));
        // An empty path, as from a cancelled file dialog, changes nothing and shows no box.
        pfad.clear();
        f.PulPrgStartEinfg_Click();
        QCOMPARE(aktuelleZeile().mid(37), QStringLiteral("@/home/anna/Brief.txt"));
    }

    // The save first gives a known file state. The setting "00" is in force for the first
    // deletion.
    void loeschen()
    {
        Main &f = starten();
        QVERIFY(f.Speichern());
        IniSchreiben(QString(), QString(), QStringLiteral("SpeicherAlleGelöschten"), QStringLiteral("00"));
        f.AuswahlSetzen(1);
        // Answering No to the confirmation keeps all four entries. The question shows the message
        // with its formula already worked out ("13. Probe").
        m_antwort = platform::vbNo;
        f.PulAusschneiden_Click();
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Termin löschen?: Sind Sie sicher, dass der Termin\r\n\r\n"
                                                     "»Chorprobe (13. Probe)«\r\n\r\ngelöscht werden soll?")});
        QCOMPARE(f.tabelle().anzahl(), 4);

        m_antwort = platform::vbYes;
        f.PulAusschneiden_Click();
        QCOMPARE(f.tabelle().anzahl(), 3);
        // The following entry is current.
        QCOMPARE(f.Aktuell(), 1);
        QCOMPARE(f.STMeldung->toPlainText(), QStringLiteral("Weihnachtsfeier im Büro\nWichteln!"));
        QCOMPARE(f.ListeAnzeige->currentIndex().row(), 1);
        // The archive gets the copy only with the save.
        const QString alt = m_inst->daten + QStringLiteral("/Dorvel.Old");
        const QByteArray archivVorher = testsupport::readFile(alt);
        QCOMPARE(testsupport::readFile(alt), archivVorher);

        // Without the question; the last entry: the new last one becomes current.
        IniSchreiben(QString(), QString(), QStringLiteral("BestätigeLöschen"), QStringLiteral("0"));
        IniSchreiben(QString(), QString(), QStringLiteral("SpeicherAlleGelöschten"), QStringLiteral("0"));
        m_boxen.clear();
        f.AuswahlSetzen(2);
        f.PulAusschneiden_Click();
        QVERIFY(m_boxen.isEmpty());
        QCOMPARE(f.Aktuell(), 1);
        QCOMPARE(f.ListeAnzeige->currentIndex().row(), 1);
        QVERIFY(f.Speichern());
        // After saving, the archive has gained only the Chorprobe line deleted under "00", in
        // Latin-1 bytes, and no Miete line deleted under "0". The expired-entries file holds
        // Chorprobe under its date in the section "Einmalig".
        QCOMPARE(testsupport::readFile(alt),
                 archivVorher + "16.12.2026 Chorprobe ({ZyklusZ\xE4hler:13}. Probe)\r\n");
        QVERIFY(!testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl")).contains("Miete"));
        QCOMPARE(platform::iniRead(m_inst->app + QStringLiteral("/Abgelaufenes.dci"), QStringLiteral("Einmalig"),
                                   QStringLiteral("16.12.2026")),
                 QStringLiteral("Chorprobe ({ZyklusZähler:13}. Probe)"));

        // The only entry: the placeholder line stays, selected.
        f.PulAusschneiden_Click();
        f.PulAusschneiden_Click();
        QCOMPARE(f.tabelle().zeilen(), QStringList{QStringLiteral("20271231")});
        QCOMPARE(f.Aktuell(), 0);
        QCOMPARE(f.ListeAnzeige->currentIndex().row(), 0);
        QCOMPARE(f.STDatum->text(), QStringLiteral("31.12.2027"));
    }

    // Undo toggles. With nothing edited it does nothing; after an edit it restores the line, field
    // and list text; a second undo restores the edit.
    void rueckgaengig()
    {
        Main &f = starten();
        f.AuswahlSetzen(3);
        const QString vorher = aktuelleZeile();
        QVERIFY(!f.UndoMoeglich());
        f.mnuUndo_Click(); // nothing to undo
        QCOMPARE(aktuelleZeile(), vorher);

        f.STMeldung->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.STMeldung, QStringLiteral("!"));
        const QString bearbeitet = aktuelleZeile();
        QVERIFY(bearbeitet != vorher);
        QVERIFY(f.UndoMoeglich());
        f.mnuUndo_Click();
        QCOMPARE(aktuelleZeile(), vorher);
        QCOMPARE(f.STMeldung->toPlainText(), QStringLiteral("Miete"));
        // The list row shows date, weekday abbreviation and message.
        QCOMPARE(f.ListeAnzeige->model()->index(3, 0).data().toString(), QStringLiteral("30.12.2026 Mi: Miete"));
        // A second undo brings the change back.
        f.mnuUndo_Click();
        QCOMPARE(aktuelleZeile(), bearbeitet);
    }

    void kopierenUndNeu()
    {
        Main &f = starten();
        // Turns off the month sheet for new entries, so the first copy and new entry open no
        // sheet.
        IniSchreiben(QString(), QString(), QStringLiteral("Neu2MonBlatt"), QStringLiteral("0"));
        f.AuswahlSetzen(1);
        const QString chor = aktuelleZeile();
        // The copy is appended at the end (index 4 of 5) as an identical line and becomes current,
        // with focus in the date field.
        f.PulKopieren_Click();
        QCOMPARE(f.tabelle().anzahl(), 5);
        QCOMPARE(f.Aktuell(), 4);
        QCOMPARE(aktuelleZeile(), chor);
        QCOMPARE(QApplication::focusWidget(), f.STDatum);
        QVERIFY(m_blattAufrufe.isEmpty());

        f.PulEingeben_Click();
        QCOMPARE(f.Aktuell(), 5);
        // A new entry gets today's date, "1T" for melden ab, "Alle" and the message "?", which is
        // selected so typing replaces it.
        QCOMPARE(aktuelleZeile(), QStringLiteral("202612161T  -   -         -   Alle   ?"));
        QCOMPARE(f.ListeAnzeige->currentIndex().row(), 5);
        QCOMPARE(QApplication::focusWidget(), f.STDatum);
        QCOMPARE(f.STMeldung->textCursor().selectedText(), QStringLiteral("?"));

        // With the month sheet (the default) the new entry gets the picked date.
        IniSchreiben(QString(), QString(), QStringLiteral("Neu2MonBlatt"), QStringLiteral("1"));
        m_blattAntwort = QStringLiteral("05.01.2027");
        f.PulEingeben_Click();
        QCOMPARE(m_blattAufrufe.size(), 1);
        QCOMPARE(aktuelleZeile(), QStringLiteral("202701051T  -   -         -   Alle   ?"));
        QCOMPARE(QApplication::focusWidget(), f.STMeldung);

        // A hand-back: date and message from it, focus in the message, no month sheet.
        m_blattAufrufe.clear();
        // A preset "date message" text supplies the new entry's date instead of the sheet, and is
        // cleared once used.
        f.NeuVorgabe = QStringLiteral("24.12.2001 ?");
        f.PulEingeben_Click();
        QCOMPARE(aktuelleZeile(), QStringLiteral("200112241T  -   -         -   Alle   ?"));
        QVERIFY(m_blattAufrufe.isEmpty());
        QVERIFY(f.NeuVorgabe.isEmpty());
        QCOMPARE(QApplication::focusWidget(), f.STMeldung);

        // The limit: 30000 lines take one more, 30001 none.
        QStringList voll(TerminGrenze, QStringLiteral("20270101-   -   -         -   Alle   x"));
        f.tabelle().alleSetzen(voll);
        f.AuswahlSetzen(0);
        IniSchreiben(QString(), QString(), QStringLiteral("Neu2MonBlatt"), QStringLiteral("0"));
        f.PulKopieren_Click();
        QCOMPARE(f.tabelle().anzahl(), TerminGrenze + 1);
        QVERIFY(m_boxen.isEmpty());
        // At TerminGrenze + 1 lines both a new entry and a copy are refused; each shows the limit
        // box and the count stays.
        f.PulEingeben_Click();
        f.PulKopieren_Click();
        QCOMPARE(f.tabelle().anzahl(), TerminGrenze + 1);
        QCOMPARE(m_boxen.size(), 2);
        QCOMPARE(m_boxen[0], platform::applicationTitle() + QStringLiteral(": Die maximale Anzahl der möglichen Termine ist leider erreicht. Versuchen "
                                            "Sie nicht mehr benötigte Termine zu löschen."));
    }

    // The preview is shown as a box titled with the line's date and holding the message with its
    // formula worked out.
    void vorschau()
    {
        Main &f = starten();
        f.AuswahlSetzen(1);
        f.mnuTerminVorschauen_Click();
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Dorvel-Terminvorschau 16.12.2026: Chorprobe (13. Probe)")});
        // A date field without a date is corrected first.
        m_boxen.clear();
        f.STDatum->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.STDatum, QStringLiteral("bald"));
        f.mnuTerminVorschauen_Click();
        QVERIFY2(m_boxen.size() == 2, qPrintable(m_boxen.join(u'|')));
        QCOMPARE(m_boxen[0], platform::applicationTitle() + QStringLiteral(": »bald« ist kein gültiges Datum. Setze Datum auf heute!"));
        QCOMPARE(m_boxen[1], QStringLiteral("Dorvel-Terminvorschau 16.12.2026: Chorprobe (13. Probe)"));

        // A double-click on a line shows it too.
        m_boxen.clear();
        f.ListeAnzeige->setFocus(Qt::TabFocusReason);
        const QPoint punkt = f.ListeAnzeige->visualRect(f.ListeAnzeige->model()->index(3, 0)).center();
        // The single click makes row 3 current first, so the double-click previews Miete.
        QTest::mouseClick(f.ListeAnzeige->viewport(), Qt::LeftButton, {}, punkt);
        QTest::mouseDClick(f.ListeAnzeige->viewport(), Qt::LeftButton, {}, punkt);
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Dorvel-Terminvorschau 30.12.2026: Miete")});
    }

    void nachMeldungOrdnen()
    {
        Main &f = starten();
        f.AuswahlSetzen(2);
        // Sorts the table by message text. The current entry, "Weihnachtsfeier…", moves from index
        // 2 to index 3 and stays current.
        f.PulOrdneMeldung_Click();
        QStringList meldungen;
        for (const QString &z : f.tabelle().zeilen())
            meldungen << z.mid(37);
        QCOMPARE(meldungen, (QStringList{QStringLiteral("Chorprobe ({ZyklusZähler:13}. Probe)"), QStringLiteral("Miete"),
                                         QStringLiteral("Paket abholen"),
                                         QStringLiteral("Weihnachtsfeier im Büro°°Wichteln!")}));
        QCOMPARE(f.Aktuell(), 3);
        QCOMPARE(f.ListeAnzeige->currentIndex().row(), 3);
        QCOMPARE(f.Panel(QStringLiteral("Status")), QStringLiteral("Bereit"));
    }

    void suche()
    {
        Main &f = starten();
        QStringList aufrufe;
        // The stub logs "text|start row|immediate" per call. An interactive call (sofort false)
        // acts as if "miete" had been typed. The stub returns the first row whose list text
        // contains the search text, or -1.
        f.dialoge.suchen = [&](QWidget *, QAbstractItemModel *modell, int ab, QString &text, bool sofort) {
            aufrufe << QStringLiteral("%1|%2|%3").arg(text).arg(ab).arg(sofort);
            if (!sofort)
                text = QStringLiteral("miete");
            for (int i = 0; i < modell->rowCount(); ++i) {
                if (modell->index(i, 0).data().toString().contains(text, Qt::CaseInsensitive))
                    return i;
            }
            return -1;
        };
        // Nothing to repeat yet: nothing happens.
        f.PulSuchenWdhg_Click();
        QVERIFY(aufrufe.isEmpty());
        QVERIFY(!f.SucheWiederholen);
        f.PulSuchen_Click();
        QCOMPARE(f.SuchText, QStringLiteral("miete"));
        QCOMPARE(f.Aktuell(), 3);
        QCOMPARE(f.STMeldung->toPlainText(), QStringLiteral("Miete"));
        f.AuswahlSetzen(0);
        f.PulSuchenWdhg_Click();
        // The first call came with empty text from row 0, not immediate. The repeat passes the
        // stored "miete" with the immediate flag and starts at row 0, where AuswahlSetzen(0) had
        // put the current entry.
        QCOMPARE(aufrufe, (QStringList{QStringLiteral("|0|0"), QStringLiteral("miete|0|1")}));
        QCOMPARE(f.Aktuell(), 3);
        QVERIFY(!f.SucheWiederholen);
    }
};

// Expands to a main() that creates the QApplication the widget tests need and runs every private
// slot as a test.
QTEST_MAIN(TstEingabebereich)
#include "tst_eingabebereich.moc"
