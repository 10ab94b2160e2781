#pragma once
// The window of the online output: the alarm list, the day's pending timed appointments,
// the two minute scroll bars and the range switch, a status bar, the 5-second tick that
// follows the change notice and the day, and the 45-second alarm with sound.
#include <QDateTime>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTimer>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QScrollBar;
class QTabWidget;

class Onlinefenster : public QMainWindow
{
    Q_OBJECT
public:
    explicit Onlinefenster(QWidget *parent = nullptr);
    ~Onlinefenster() override;

    // The start-up: regional check, data folder, settings, the first tick.
    // False when the program was to end at once (tests replace the immediate end).
    bool Form_Load();

    // Controls named as the program knows them.
    QTabWidget *SSTab1 = nullptr;
    QListWidget *Liste = nullptr;         // alarm list
    QListWidget *ListeAusstand = nullptr; // the day's entries still to come
    QScrollBar *laufWarn[2] = {nullptr, nullptr};
    QLabel *bezWarn[2] = {nullptr, nullptr};
    QCheckBox *strgNoBereich = nullptr;
    QMenu *mnuWeiteres = nullptr;
    QTimer Zeit, ZeitAlarm;

    // The appointment table, the day's timed list and the day it was built for.
    QStringList ListeTermine;
    QStringList ListeHeute;
    QString bezDatum = QStringLiteral("bezDatum");

    QString StatusText() const;
    QString DatumPanel() const;
    QString ZeitPanel() const;

    void TermineLesen();
    void TermineHeuteErmitteln();
    void Show_ListeAusstand();
    void Zeit_Timer();
    void ZeitAlarm_Timer();
    void OLEinstellungenLesen();
    void OLEinstellungenSpeichern();

    void laufWarn_Change(int index);
    void strgNoBereich_Click();
    void Liste_DblClick();
    void mnuEnde_Click();
    void mnuListeClear_Click();
    void mnuReset_Click();
    void mnuPrgDorvelin_Click();
    void mnuAnleitung_Click();
    void mnuInfo_Click();
    void mnuWerbung_Click();

    // Menu entries by their names.
    QAction *aktion(const QString &name) const;

    // Caption, status and both lists as lines (written to standard error after every
    // tick under $QUENDRA_ZUSTAND).
    QStringList Zustand() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void menuesAnlegen();
    void steuerelementeAnlegen();
    void statusSetzen(const QString &text);
    void alarmListeLeeren();
    void aufBildschirmHalten();

    bool m_beendet = false; // the version refusal ended the program (tests go on)
    QLabel *m_status = nullptr;
    QLabel *m_datum = nullptr;
    QLabel *m_zeit = nullptr;
};

// True when the online output already runs for this user and installation. A second
// start asks this and ends without a word and without bringing the running one forward.
bool OnlineLaeuftSchon();
