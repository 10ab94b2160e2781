// Wildcard patterns of the archive filter and the birthday comparison.
#include "dialogs/muster.h"

#include <QtTest>

// Runs MusterPasst and MusterWoertlich over data rows; each row gives a case name, a text, a
// pattern and whether a match is expected.
class TstMuster : public QObject
{
    Q_OBJECT

private slots:
    void passt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<bool>("erwartet");
        // The pattern has to use up the whole text, so "*" matches even the empty text, while "ab"
        // against "abc" fails because the c is left over.
        QTest::newRow("star matches none") << "" << "*" << true;
        QTest::newRow("filter inside") << "12.03.2001 zahnarzt 10 uhr" << "*zahnarzt*" << true;
        QTest::newRow("filter missing") << "12.03.2001 friseur" << "*zahnarzt*" << false;
        QTest::newRow("question marks") << "12.03.2001 friseur" << "*1?.03.*" << true;
        QTest::newRow("question needs a char") << "ab" << "ab?" << false;
        QTest::newRow("hash digit") << "a7" << "a#" << true;
        QTest::newRow("hash no letter") << "ax" << "a#" << false;
        QTest::newRow("list") << "b" << "[abc]" << true;
        QTest::newRow("range") << "m" << "[a-z]" << true;
        QTest::newRow("negated") << "m" << "[!a-z]" << false;
        QTest::newRow("negated other") << "5" << "[!a-z]" << true;
        QTest::newRow("case counts") << "A" << "a" << false;
        // An opening bracket with no closing one is read as a plain character, so "*[y*" needs a
        // literal "[y" in the text and fails on "xy".
        QTest::newRow("unclosed bracket is literal") << "x[y" << "*[y*" << true;
        QTest::newRow("unclosed bracket no match") << "xy" << "*[y*" << false;
        // The first star must give way so the tail can still match: for "aaab", one split is star
        // "", 'a', star "a", then "ab".
        QTest::newRow("backtracking") << "aaab" << "*a*ab" << true;
        QTest::newRow("whole text") << "abc" << "ab" << false;
        QTest::newRow("year wildcard") << "24.12.2026 do: geburtstag: anna" << "*24.12.????*" << true;
    }
    void passt()
    {
        QFETCH(QString, text);
        QFETCH(QString, muster);
        QFETCH(bool, erwartet);
        QCOMPARE(MusterPasst(text, muster), erwartet);
    }

    // A name with wildcard characters, made literal, matches only itself.
    void woertlich_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("brackets") << "anna [büro]" << "geburtstag: anna [büro]" << true;
        QTest::newRow("brackets not as list") << "anna [büro]" << "geburtstag: anna b" << false;
        QTest::newRow("question mark") << "wer?" << "wer?" << true;
        QTest::newRow("question mark not any") << "wer?" << "werx" << false;
        QTest::newRow("star") << "a*b" << "axxb" << false;
        QTest::newRow("hash") << "nr#1" << "nr#1" << true;
    }
    void woertlich()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, erwartet);
        // The literal name is wrapped in stars so it may sit anywhere in the text; in row "star",
        // an escaped '*' no longer stands for "xx".
        QCOMPARE(MusterPasst(text, u'*' + MusterWoertlich(name) + u'*'), erwartet);
    }
};

// No application object is created, so the tested functions run without one.
QTEST_APPLESS_MAIN(TstMuster)
#include "tst_muster.moc"
