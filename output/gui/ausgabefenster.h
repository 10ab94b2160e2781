#pragma once
// The window of the output program: the output text, a small toolbar, the menus, the
// status bar and the places of the sun and moon displays. It shows a run of the output
// program (Ausgabelauf), starts its day output on the first tick of its one-second timer
// and ends through one end command.
#include "output/ausgabelauf.h"

#include <QDateTime>
#include <QList>
#include <QMainWindow>
#include <QTimer>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

class Ausgabefenster : public QMainWindow, public AusgabeAnzeige
{
    Q_OBJECT
    // A window started on its own holds its run.
    std::unique_ptr<Ausgabelauf> m_eigenerLauf;

public:
    // A window with a run of its own.
    explicit Ausgabefenster(const AusgabeSchalter &schalter, QWidget *parent = nullptr);
    // The window of a run that went without one so far: it takes the run as it stands
    // (started, maybe within its day output).
    explicit Ausgabefenster(Ausgabelauf &lauf, QWidget *parent = nullptr);
    ~Ausgabefenster() override;

    // The start-up sequence. False when the process was to end at once (tests replace
    // the immediate end).
    bool Form_Load();

    Ausgabelauf &Lauf;
    // The run's values under the window's names.
    QDateTime &Ausgabedatum;
    QString &SpeicherName;
    QDateTime &EndeZeitpunkt;
    bool &AusgabeErledigt;
    // Set by every paint; the moon drawing redraws only while it is set.
    bool NeuZeichnen = false;

    // Result of the day output of this run.
    const Meldungsabschnitte &abschnitte() const { return Lauf.Abschnitte; }
    int MeldungenAnzahl() const { return Lauf.MeldungenAnzahl; }

    // Controls named as the rest of the program knows them.
    QPlainTextEdit *Text = nullptr;
    QLabel *BezSonne = nullptr;
    // Places of the day/night dial and the moon picture: hidden until drawn.
    QWidget *BildSonne = nullptr;
    QWidget *BildMond = nullptr;
    QTimer Zeit, ZeitUhr, ZeitBringOnTop;

    // The output text with CR LF line ends (as shown, edits included), and setting it.
    QString TextInhalt() const override;
    void TextSetzen(const QString &text) override;

    // Status-bar panels "Status", "Datum", "Zeit".
    void StatusSetzen(const QString &text) override;
    QString StatusText() const;
    QString DatumPanel() const;
    QString ZeitPanel() const;

    // The end command: stores the geometry, stops the melody, closes the help, records
    // the program folder and ends the program.
    void PulEnde_Click();
    void mnuAusgabeHeuteNichtMehr_Click();

    void Zeit_Timer();
    void ZeitUhr_Timer();
    void ZeitBringOnTop_Timer();

    void SchriftUndFensterLaden();
    void FensterPositionSichern();

    // The day output of this run (first tick).
    void TermineAusgeben();

    // What the run shows.
    void Fortschritt(const QString &stufe) override;
    void BefehleFreigeben() override;
    void Vorbereiten() override;
    void MondZeichnen() override;
    void SonneZeigen(const Sonnenzeiten &zeiten, const QString &text, const QDate &tag) override;
    void Zeigen() override;
    void AusgabeZeigen(const QString &text) override;
    void NachVorne() override;
    void Drucken() override;

    // Sun, dial and moon for a day; the moon redraws only after a paint.
    void SonnenzeitenBerechnen(const QDateTime &tag);
    void MondphaseZeichnen(const QDateTime &tag);

    // The selected text of the output (paragraph marks as U+2029).
    QString Auswahl() const;
    // The text a print takes: the selection or the whole text, with CR LF line ends.
    QString DruckText(bool markierung) const;

    // Menu and toolbar entries by their names.
    QAction *aktion(const QString &name) const;
    QToolButton *befSymbol(int index) const;
    QMenu *mnuAusDatumX = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the command behind a menu entry or button is built (read-only mode still
    // switches saving and the entry program off).
    enum class Befehl { Speichern, Drucken, Termineingabe, Waehlen, Tipps, Info };
    static bool befehlVorhanden(Befehl befehl);
    // The sun, dial and moon displays and the day navigation: their widgets go into the
    // places BildSonne and BildMond; astroAnlegen runs once the window's controls exist.
    static bool tagesnavigationVorhanden();
    void astroAnlegen();
    void PulDrucken_Click();
    void PulSpeichern_Click();
    void mnuPrgDorvelin_Click();
    void Text_DblClick();
    void mnuTeleWaehlen_Click();
    void mnuAusDatum_Click(int index);
    void mnuTips_Click();
    void PulInfo_Click();

    void menuesAnlegen();
    void steuerelementeAnlegen();
    void befSymbol_Click(int index);
    void anordnen();
    void befehleFreigeben();
    Ausgabefenster(std::unique_ptr<Ausgabelauf> eigenerLauf, Ausgabelauf *lauf, QWidget *parent);

    QString m_hilfeDatei;
    // The end command is running, or waits for a dialing to hang up.
    bool m_endet = false;
    bool m_endeVorgemerkt = false;
    QLabel *m_status = nullptr;
    QLabel *m_datum = nullptr;
    QLabel *m_zeit = nullptr;
    QList<QToolButton *> m_symbole;
    QList<QAction *> m_mnuPrg;
    QList<QAction *> m_mnuAusDatum;
};
