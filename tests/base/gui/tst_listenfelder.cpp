// The list helpers on real combo and list boxes: the search history of a combo box and
// lists kept as separated texts.
#include "base/gui/listenfelder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

class TstListenfelder : public QObject
{
    Q_OBJECT

private slots:
    void verlauf()
    {
        QComboBox k;
        k.setEditable(true);
        QCOMPARE(ListeAusText(&k, QStringLiteral("x;y;;z;")), 3);
        k.setEditText(QStringLiteral("Y"));
        QCOMPARE(ZuletztBenutztListe(&k, 3), 2);
        QCOMPARE(Eintraege(&k), (QStringList{"Y", "x"}));
        QCOMPARE(k.currentText(), QStringLiteral("Y"));
        QCOMPARE(k.lineEdit()->selectedText(), QStringLiteral("Y"));
        QCOMPARE(ListeAlsText(&k), QStringLiteral("Y;x;"));

        QCOMPARE(ListeAusText(&k, QString()), 0);
        QCOMPARE(k.currentText(), QString());
    }

    void liste()
    {
        QListWidget l;
        ListeAusText(&l, QStringLiteral("a|B|a|b|B"), QStringLiteral("|"));
        DoppelteEntfernen(&l);
        QCOMPARE(Eintraege(&l), (QStringList{"a", "B", "b"}));
    }
};

QTEST_MAIN(TstListenfelder)
#include "tst_listenfelder.moc"
