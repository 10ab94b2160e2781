// The list helpers on real combo and list boxes: the search history of a combo box and
// lists kept as separated texts.
#include "base/gui/listenfelder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

class TstListenfelder : public QObject
{
    Q_OBJECT

private slots:
    void verlauf()
    {
        QComboBox k;
        k.setEditable(true);
        k.setEditText(QStringLiteral("alt"));
        QCOMPARE(ListeAusText(&k, QStringLiteral("x;y;;z;")), 3);
        QCOMPARE(k.currentText(), QString());
        k.setEditText(QStringLiteral("Y"));
        QCOMPARE(ZuletztBenutztListe(&k, 3), 2);
        QCOMPARE(Eintraege(&k), (QStringList{"Y", "x"}));
        QCOMPARE(k.currentText(), QStringLiteral("Y"));
        QCOMPARE(k.lineEdit()->selectedText(), QStringLiteral("Y"));
        QCOMPARE(ListeAlsText(&k), QStringLiteral("Y;x;"));

        QCOMPARE(ListeAusText(&k, QString()), 0);
        QCOMPARE(k.currentText(), QString());
    }

    // Adding lines from a file leaves the combo box's text as it was, also when the box was
    // empty before (it would otherwise show its new first entry).
    void ausDateiBehaeltText_data()
    {
        QTest::addColumn<bool>("editierbar");
        QTest::addColumn<QString>("text");
        QTest::newRow("Eingabefeld") << true << QStringLiteral("Suche");
        QTest::newRow("leeres Eingabefeld") << true << QString();
        QTest::newRow("Auswahlliste") << false << QString();
    }

    void ausDateiBehaeltText()
    {
        QFETCH(bool, editierbar);
        QFETCH(QString, text);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("Formeln.txt"));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("eins\r\n\r\nzwei\r\n");
        f.close();
        QComboBox k;
        k.setEditable(editierbar);
        if (editierbar)
            k.setEditText(text);
        QCOMPARE(ListeAusDatei(&k, datei), 0);
        QCOMPARE(Eintraege(&k), (QStringList{"eins", "", "zwei"}));
        QCOMPARE(k.currentText(), text);
        QCOMPARE(k.currentIndex(), -1);
    }

    void liste()
    {
        QListWidget l;
        ListeAusText(&l, QStringLiteral("a|B|a|b|B"), QStringLiteral("|"));
        DoppelteEntfernen(&l);
        QCOMPARE(Eintraege(&l), (QStringList{"a", "B", "b"}));
    }

    // A list whose lines show whole: the horizontal scroll range follows the widest line as
    // lines change, come and go, wherever that line is.
    void zeilenGanz()
    {
        // Short first and last lines: a list view takes its sample line from one of them.
        QStringListModel modell({QStringLiteral("kurz"), QStringLiteral("Lange Zeile ").repeated(20),
                                 QStringLiteral("x"), QStringLiteral("Ende")});
        QListView liste;
        liste.setModel(&modell);
        ZeilenGanzZeigen(&liste);
        liste.resize(300, 200);
        liste.show();
        QCOMPARE(liste.textElideMode(), Qt::ElideNone);
        const int rand = 2 * (liste.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &liste) + 1);
        const auto noetig = [&](const QString &text) { return liste.fontMetrics().horizontalAdvance(text) + rand; };
        // The scroll range ends at the widest line (a little more for the item frame at most)
        // or, with short lines only, at the list's own width.
        int breiteste = 0;
        QString fehler;
        const auto passt = [&] {
            breiteste = 0;
            for (const QString &z : modell.stringList())
                breiteste = qMax(breiteste, noetig(z));
            const int reicht = liste.horizontalScrollBar()->maximum() + liste.viewport()->width();
            fehler = QStringLiteral("range %1, widest line %2").arg(reicht).arg(breiteste);
            for (int i = 0; i < modell.rowCount(); ++i)
                if (liste.visualRect(modell.index(i)).width() < breiteste)
                    return false;
            return reicht >= breiteste && reicht <= qMax(breiteste + 2 * rand, liste.viewport()->width());
        };
        QTRY_VERIFY2(passt(), qPrintable(fehler));

        modell.setData(modell.index(2), QStringLiteral("Noch längere Zeile ").repeated(20));
        QTRY_VERIFY2(passt(), qPrintable(fehler));
        modell.insertRows(1, 2);
        modell.setData(modell.index(1), QStringLiteral("Die längste Zeile ").repeated(30));
        QTRY_VERIFY2(passt(), qPrintable(fehler));
        const int vorher = breiteste;
        modell.removeRows(1, 1);
        QTRY_VERIFY2(passt(), qPrintable(fehler));
        QVERIFY(breiteste < vorher);
        modell.setStringList({QStringLiteral("a"), QStringLiteral("b")});
        QTRY_VERIFY2(passt(), qPrintable(fehler));
        QCOMPARE(liste.horizontalScrollBar()->maximum(), 0);
    }
};

QTEST_MAIN(TstListenfelder)
#include "tst_listenfelder.moc"
