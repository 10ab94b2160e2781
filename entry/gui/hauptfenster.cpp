/*
 * Builds and drives the entry window Main. It lays out the toolbar, the list, the edit frame and
 * the status panels in twips, loads the appointment table in Form_Load, and keeps the edit fields
 * and the table in step. The list shows m_tabelle as its model. A change of the current row runs
 * ListeAnzeige_Click, which fills the fields through TerminAnzeigen. Field edits go back to the
 * table through FeldGeaendert and TerminUebernehmen, and m_fuellen is set while the code fills
 * fields itself. Zeit_Timer refreshes the date, the clock and the derived labels every two seconds
 * and after most changes. Every close ends in PulBeenden_Click, and it saves first unless the
 * window is read-only.
 */
#include "entry/gui/hauptfenster.h"

#include "base/benutzer.h"
#include "base/clock.h"
#include "base/datumstexte.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/einsatz.h"
#include "base/gui/einzelinstanz.h"
#include "base/gui/fenster.h"
#include "base/gui/listenfelder.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/programm.h"
#include "base/text.h"
#include "entry/termindatei.h"
#include "rules/datenordner.h"
#include "rules/datum.h"
#include "rules/einzug.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

// Converts twips to pixels by dividing by TwipsJePixel and rounding. With 15 twips per pixel, 9600
// twips gives 640 pixels.
int px(int twips)
{
    return qRound(twips / double(TwipsJePixel));
}

// Inverse of px without rounding, so twips(px(x)) can differ from x by up to half a pixel's worth
// of twips.
int twips(int pixel)
{
    return pixel * TwipsJePixel;
}

// Places a widget inside its parent using twip coordinates and sizes.
void setzeTwips(QWidget *w, int links, int oben, int breite, int hoehe)
{
    w->setGeometry(px(links), px(oben), px(breite), px(hoehe));
}


} // namespace

// The order of steps matters: the table must exist before steuerelementeAnlegen gives it to the
// list view as its model.
Main::Main(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Dorvelin - Termineingabe"));
    m_tabelle = new Termintabelle(this);
    // The table's own status notes go through StatusSetzen, so they also get its save-failure
    // override for "Bereit".
    m_tabelle->statusAnzeige = [this](const QString &text) { StatusSetzen(text); };
    steuerelementeAnlegen();
    MenueAnlegen();
    // 9600 x 7200 twips is only the start size; Form_Load later calls AnsichtLaden, which restores
    // the stored window position.
    resize(px(9600), px(7200));
}

Main::~Main()
{
    m_abbau = true;
    // Child controls still signal while QWidget destroys them; this part is gone by then.
    for (QObject *kind : findChildren<QObject *>())
        kind->disconnect(this);
}

// Creates every control at twip positions, then widens the distance column to fit its text, adds
// the status panels and the clock timer. The field events and the dialogs are wired last, because
// they need the controls created above.
void Main::steuerelementeAnlegen()
{
    m_flaeche = new QWidget(this);
    setCentralWidget(m_flaeche);

    // Toolbar: picture buttons at their places (twips).
    struct Knopf {
        int index, x;
        const char *tipp;
        QStyle::StandardPixmap bild;
    };
    const Knopf knoepfe[] = {
        {0, 120, "Speichern und Programm beenden", QStyle::SP_DialogCloseButton},
        {2, 600, "Termine speichern", QStyle::SP_DialogSaveButton},
        {55, 960, "Termin-Kalenderblatt drucken", QStyle::SP_FileDialogDetailedView},
        {61, 1440, "Chronologisch ordnen", QStyle::SP_ArrowDown},
        {63, 1800, "Alphabetisch ordnen", QStyle::SP_FileDialogListView},
        {64, 2160, "Termin suchen", QStyle::SP_FileDialogContentsView},
        {27, 2520, "Termine/Freizeit suchen", QStyle::SP_FileDialogInfoView},
        {44, 2880, "Notiz einfügen oder bearbeiten", QStyle::SP_FileIcon},
        {38, 3360, "Neuen Termin anlegen", QStyle::SP_FileDialogNewFolder},
        {41, 3720, "Gewählten Termin kopieren", QStyle::SP_FileLinkIcon},
        {39, 4080, "Gewählten Termin löschen", QStyle::SP_TrashIcon},
    };
    for (const Knopf &k : knoepfe) {
        auto *b = new QToolButton(m_flaeche);
        b->setObjectName(QStringLiteral("befSymbol_%1").arg(k.index));
        b->setToolTip(QString::fromUtf8(k.tipp));
        b->setIcon(style()->standardIcon(k.bild));
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::NoFocus);
        // Every button is 375 twips square, with its top 120 twips from the top of the window.
        setzeTwips(b, k.x, 120, 375, 375);
        // befSymbol is keyed by command number; nurLesenEinrichten and AnsichtLaden reach buttons
        // through it, e.g. befSymbol[55].
        befSymbol.insert(k.index, b);
        // The commands of the other buttons come with the menu commands.
        b->setEnabled(k.index == 0 || k.index == 2 || k.index == 61);
    }
    // Button 0 saves and quits, or only quits in read-only mode, the same choice as case 0 of
    // befSymbol_Click.
    connect(befSymbol[0], &QToolButton::clicked, this, [this] {
        if (NurLesen())
            PulBeenden_Click();
        else
            PulBeendenUndSpeichern_Click();
    });
    connect(befSymbol[2], &QToolButton::clicked, this, [this] { Speichern(); });
    connect(befSymbol[61], &QToolButton::clicked, this, [this] {
        // Commits the field being edited before sorting, so the sort sees the edited values.
        TabAnFokus();
        PulOrdneDatum_Click();
    });

    ListeAnzeige = new QListView(m_flaeche);
    ListeAnzeige->setObjectName(QStringLiteral("ListeAnzeige"));
    ListeAnzeige->setModel(m_tabelle);
    // Long lines show whole, with a horizontal scroll bar.
    ZeilenGanzZeigen(ListeAnzeige);
    ListeAnzeige->setSelectionMode(QAbstractItemView::SingleSelection);
    ListeAnzeige->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Start font only; AnsichtLaden replaces it with the stored font. The TypeWriter hint lets Qt
    // pick another monospace family if Courier New is missing.
    QFont listenSchrift(QStringLiteral("Courier New"), 12);
    listenSchrift.setStyleHint(QFont::TypeWriter);
    ListeAnzeige->setFont(listenSchrift);
    setzeTwips(ListeAnzeige, 120, 600, 9240, 3000);
    // Changes of the current row are the only path from the list to the edit pane. Invalid indexes
    // are ignored, and so is every change while m_auswahlSperre is set.
    connect(ListeAnzeige->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &jetzt) {
                if (jetzt.isValid() && !m_auswahlSperre)
                    ListeAnzeige_Click();
            });

    Rahmen = new QFrame(m_flaeche);
    Rahmen->setObjectName(QStringLiteral("Rahmen"));
    Rahmen->setFrameShape(QFrame::StyledPanel);
    setzeTwips(Rahmen, 120, 3720, 9240, 2700);

    // Labels and combos are children of Rahmen, so their twip positions are relative to the frame.
    auto bezeichnung = [this](const QString &name, const QString &text, int x, int y, int b, int h) {
        auto *l = new QLabel(text, Rahmen);
        l->setObjectName(name);
        setzeTwips(l, x, y, b, h);
        return l;
    };
    auto kombi = [this](const QString &name, int x, int y, int b) {
        auto *k = new QComboBox(Rahmen);
        k->setObjectName(name);
        // The combos are editable with NoInsert: a typed code stays in the edit line and adds no
        // item to the list.
        k->setEditable(true);
        k->setInsertPolicy(QComboBox::NoInsert);
        setzeTwips(k, x, y, b, 360);
        return k;
    };
    Bezeichnung[0] = bezeichnung(QStringLiteral("Bezeichnung_0"), QStringLiteral("Datum"), 120, 120, 1400, 240);
    Bezeichnung[1] = bezeichnung(QStringLiteral("Bezeichnung_1"), QStringLiteral("melden ab"), 1560, 120, 1400, 240);
    Bezeichnung[2] = bezeichnung(QStringLiteral("Bezeichnung_2"), QStringLiteral("melden bis"), 3000, 120, 1400, 240);
    BezFilter = bezeichnung(QStringLiteral("BezFilter"), QStringLiteral("Filter"), 4440, 120, 1500, 240);
    BezZyklus = bezeichnung(QStringLiteral("BezZyklus"), QStringLiteral("Zyklus"), 6060, 120, 1100, 240);
    BezAdresse = bezeichnung(QStringLiteral("BezAdresse"), QStringLiteral("melden an"), 7280, 120, 1500, 240);

    STDatum = new QLineEdit(Rahmen);
    STDatum->setObjectName(QStringLiteral("STDatum"));
    // Ten characters fit a date of the form dd.mm.yyyy.
    STDatum->setMaxLength(10);
    setzeTwips(STDatum, 120, 360, 1300, 360);
    // Two-line label that Zeit_Timer fills with the distance to today and, on the second line, the
    // calendar week.
    BezIn = bezeichnung(QStringLiteral("BezIn"), QString(), 120, 780, 1400, 420);
    BezIn->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // SBVon and SBBis are labels styled as sunken boxes; they show the report dates that
    // Zeit_Timer works out from the codes.
    SBVon = bezeichnung(QStringLiteral("SBVon"), QString(), 1560, 360, 1300, 360);
    SBBis = bezeichnung(QStringLiteral("SBBis"), QString(), 3000, 360, 1300, 360);
    for (QLabel *l : {SBVon, SBBis}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAutoFillBackground(true);
        l->setAlignment(Qt::AlignCenter);
    }
    SKVon = kombi(QStringLiteral("SKVon"), 1560, 780, 1300);
    SKBis = kombi(QStringLiteral("SKBis"), 3000, 780, 1300);
    SKFilter = kombi(QStringLiteral("SKFilter"), 4440, 360, 1500);
    SKZyklus = kombi(QStringLiteral("SKZyklus"), 6060, 360, 1100);
    SKAdresse = kombi(QStringLiteral("SKAdresse"), 7280, 360, 1500);

    bezZoomMeldung = new QToolButton(Rahmen);
    bezZoomMeldung->setObjectName(QStringLiteral("bezZoomMeldung"));
    bezZoomMeldung->setText(QStringLiteral("zoom"));
    bezZoomMeldung->setFocusPolicy(Qt::NoFocus);
    setzeTwips(bezZoomMeldung, 7280, 780, 720, 360);

    STMeldung = new QPlainTextEdit(Rahmen);
    STMeldung->setObjectName(QStringLiteral("STMeldung"));
    STMeldung->setFont(listenSchrift);
    // No wrapping, so the lines of the message stay as typed; this pane uses the same font as the
    // list.
    STMeldung->setLineWrapMode(QPlainTextEdit::NoWrap);
    STMeldung->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    STMeldung->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setzeTwips(STMeldung, 120, 1260, 9000, 1320);

    // The distance label takes its widest text ("vor 18,2 Monaten") in the desktop's font;
    // the columns right of it move over by what it lacks.
    const int abstandNoetig = BezIn->fontMetrics().horizontalAdvance(QStringLiteral("vor 88,8 Monaten")) + 2;
    // Worked example: if the text needs 110 px and BezIn is 93 px wide, mehr is 17, and every
    // direct child of the frame at or right of SKVon's x moves 17 px to the right.
    const int mehr = abstandNoetig - BezIn->width();
    if (mehr > 0) {
        const int spalte2 = SKVon->x();
        // Direct children only: the widgets inside a combo keep their own coordinates.
        for (QWidget *w : Rahmen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w->x() >= spalte2)
                w->move(w->x() + mehr, w->y());
        }
        BezIn->resize(abstandNoetig, BezIn->height());
    }

    // Status bar panels.
    const char *panels[] = {"Status", "Position", "Unsaved", "Datum", "Zeit"};
    // Status takes the stretch on the left; the other panels are permanent and sit on the right in
    // the order listed.
    for (const char *name : panels) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("Panel_") + QLatin1String(name));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        m_panels.insert(QLatin1String(name), l);
        if (QLatin1String(name) == QLatin1String("Status")) {
            // The general note takes what the other panels leave: a long note is cut, the
            // date and the clock stay whole.
            l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy());
            statusBar()->addWidget(l, 1);
        } else {
            statusBar()->addPermanentWidget(l);
        }
    }
    m_panels[QStringLiteral("Status")]->setText(QStringLiteral("Bereit"));

    Zeit = new QTimer(this);
    Zeit->setObjectName(QStringLiteral("Zeit"));
    // Fires every 2000 ms, but it only starts at the end of Form_Load.
    Zeit->setInterval(2000);
    connect(Zeit, &QTimer::timeout, this, &Main::Zeit_Timer);

    feldereignisseEinrichten();
    dialogeEinrichten();
}

// --- start and end ---------------------------------------------------------------------

bool Main::Form_Load()
{
    // Start sequence. Each false return stops the start before the table is loaded. The
    // reservation taken by DateiReservierung(1) is released by DateiReservierung(0) in
    // PulBeenden_Click.
    LaenderEinstellungPruefen(1);
    if (!KonfigurationAnpassen())
        return false;
    if (!EinzelInstanz())
        return false;
    platform::setMousePointer(platform::vbHourglass);
    DatenOrdnerSetzen();
    PlatzhalterterminSetzen(PlatzhalterterminFuer(platform::today().year()));
    SchreibschutzPruefen();
    if (!DateiReservierung(1))
        return false;
    StartVermerken();
    // nurLesenEinrichten can run twice, here and after loading; its title check keeps the suffix
    // from being added twice.
    if (NurLesen())
        nurLesenEinrichten();
    const QString geheZu = SchalterWert(QStringLiteral("/GeheZu:"));
    // SchalterWert gives a null string when the switch is absent. The value is cut to 15
    // characters and trimmed, and a blank value leaves GeheZuText empty.
    if (!geheZu.isNull())
        GeheZuText = geheZu.left(15).trimmed();
    AnsichtLaden();
    vorgabelistenLaden();

    // No row is current while the table fills.
    m_tabelle->setAktuell(-1);
    if (::TermineLaden(*m_tabelle) == LadeAusgang::Beenden)
        return false;
    // A file that must not be overwritten switches to read-only mode while loading.
    if (NurLesen())
        nurLesenEinrichten();
    AnzeigeAufbauen();
    // Fills the edit pane even when AnzeigeAufbauen selected nothing, because ListeAnzeige_Click
    // falls back to the table's current row.
    ListeAnzeige_Click();
    NachDemLaden();
    Zeit->start();
    platform::setMousePointer(platform::vbDefault);
    // From here on closeEvent acts normally. A close asked for during loading was recorded in
    // m_schliessenNachLaden and is replayed once the event loop runs.
    m_geladen = true;
    if (m_schliessenNachLaden)
        QTimer::singleShot(0, this, &QWidget::close);
    return true;
}

// Switches the window to read-only. Menu actions are found by object name, and a name with no
// action is skipped. The editing buttons 2, 38, 41, 39 and 44 and the message pane are locked.
void Main::nurLesenEinrichten()
{
    const QString zusatz = QStringLiteral(" - nur Leserechte");
    if (!windowTitle().endsWith(zusatz))
        setWindowTitle(windowTitle() + zusatz);
    for (const char *name : {"PulSpeichern", "PulSetup", "befSetupSpeziell", "PulBeendenUndSpeichern", "mnuFormelAssistent"}) {
        if (QAction *a = findChild<QAction *>(QLatin1String(name)))
            a->setEnabled(false);
    }
    if (QAction *a = findChild<QAction *>(QStringLiteral("PulTermin")))
        a->setVisible(false);
    befSymbol[0]->setToolTip(QStringLiteral("Beendet das Programm"));
    for (int i : {2, 38, 41, 39, 44})
        befSymbol[i]->setEnabled(false);
    STMeldung->setReadOnly(true);
}

// For each key, reads the list from the ini file with a built-in default and writes it back, so
// the key is present afterwards. Zerlegen splits the value on '|' into Teil[1..TeilAnzahl], and
// those parts refill the combos. For example, "-|1T|2T" gives the items "-", "1T" and "2T". The
// address list is sorted.
void Main::vorgabelistenLaden()
{
    struct Liste {
        const char *schluessel;
        QString vorgabe;
        QList<QComboBox *> ziele;
    };
    const QList<Liste> listen{
        {"DefVonBis", QStringLiteral("-|1T|2T|3T|4T|5T|6T|1W|2W|3W|1M|2M|3M|6M|1J|2J"), {SKVon, SKBis}},
        {"DefZyklen", QStringLiteral("-|1T|2T|3T|1W|2W|3W|4W|1M|1J"), {SKZyklus}},
        {"DefFilter",
         QStringLiteral("-|Mo|Di|Mi|Do|Fr|Sa,So|!Sa;!So|10%|50%|Dyn%|KW|Jan|Feb|Mär|Apr|Mai|Jun|Jul|Aug|Sep|Okt|Nov|"
                        "Dez|1-7"),
         {SKFilter}},
        {"DefAdress", QStringLiteral("Alle|") + Benutzername(), {SKAdresse}},
    };
    // m_fuellen marks the combo refills as the program's own writes.
    m_fuellen = true;
    for (const Liste &l : listen) {
        const QString schluessel = QString::fromUtf8(l.schluessel);
        const QString wert = IniLesen(QString(), QString(), schluessel, l.vorgabe);
        IniSchreiben(QString(), QString(), schluessel, wert);
        Zerlegen(wert, QStringLiteral("|"));
        QStringList eintraege;
        for (int i = 1; i <= TeilAnzahl; ++i)
            eintraege << Teil[i];
        for (QComboBox *k : l.ziele) {
            k->clear();
            k->addItems(eintraege);
            if (k == SKAdresse)
                k->model()->sort(0);
        }
    }
    m_fuellen = false;
}

void Main::PulBeenden_Click()
{
    // m_beendet blocks a second run while the first is ending, and it makes closeEvent accept at
    // once.
    if (m_beendet)
        return;
    m_beendet = true;
    // Order of the end: the view is saved, help is closed, the file reservation is released and
    // the end is logged, and only then does the program quit; /autoprint uses the immediate end.
    AnsichtSichern();
    HilfeSchliessen();
    DateiReservierung(0);
    EndeVermerken();
    if (SchalterGesetzt(QStringLiteral("/autoprint")))
        ProgrammSofortBeenden(0);
    else
        ProgrammBeenden(0);
    // Only reached when a test replaced the end.
    m_beendet = false;
}

bool Main::Speichern()
{
    // The fields are in the table already (the field events take them over); taking them
    // over here would rewrite lines the user never touched.
    const bool ok = ::TermineSpeichern(*m_tabelle);
    if (!NurLesen()) {
        // The expiry pass may have moved, removed or reordered lines.
        AnzeigeAufbauen();
    }
    // Refreshes the unsaved marker and the labels after the save, whatever its outcome.
    Zeit_Timer();
    return ok;
}

bool Main::PulBeendenUndSpeichern_Click()
{
    // A failed save in read-only mode does not ask. Otherwise No is the default button, and No
    // returns false so the window stays open.
    if (!Speichern() && !NurLesen()) {
        const int antwort = platform::MsgBox(QStringLiteral("Die Termine konnten nicht gespeichert werden. Trotzdem beenden?"),
                                             platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                             QStringLiteral("Termine speichern"));
        if (antwort != platform::vbYes)
            return false;
    }
    PulBeenden_Click();
    return true;
}

// Three cases: an end already under way is accepted; a close during start-up is deferred; any
// other close is ignored here and turned into the program's own end, which quits the whole
// program.
void Main::closeEvent(QCloseEvent *e)
{
    if (ProgrammEndetGerade() || m_beendet) {
        e->accept();
        return;
    }
    if (!m_geladen) {
        // A close during the start-up waits until the table is loaded.
        e->ignore();
        m_schliessenNachLaden = true;
        return;
    }
    // Any other close quits the program: with saving, unless read-only.
    e->ignore();
    if (NurLesen())
        PulBeenden_Click();
    else
        PulBeendenUndSpeichern_Click();
}

void Main::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // First paint: the labels and panels are brought up to date; a start that goes to an
    // appointment or prints by itself settles the tips question.
    Zeit_Timer();
    // A start that jumps to an appointment or prints by itself skips the tips; ErsterAnstrich
    // repeats this check.
    if (!GeheZuText.isEmpty() || SchalterGesetzt(QStringLiteral("/autoprint")))
        TipsGezeigt = true;
    // Tips and the "/GeheZu:" search come once the window is on the screen.
    QTimer::singleShot(0, this, &Main::ErsterAnstrich);
}

// --- table and edit pane -----------------------------------------------------------------

int Main::Aktuell() const
{
    return m_tabelle->aktuell();
}

bool Main::Ungespeichert() const
{
    return m_tabelle->ungespeichert();
}

void Main::ListenPruefen()
{
    m_tabelle->ListenPruefen();
}

// Takes the list's current row as the table's current row and keeps copies of its display and
// stored lines in UndoAnzeige and UndoZeile before any edit. Then it fills the fields and the
// panels. The position is shown one-based, so with no current row it reads "Termin 0 von N".
void Main::ListeAnzeige_Click()
{
    const QModelIndex ix = ListeAnzeige->currentIndex();
    if (ix.isValid())
        m_tabelle->setAktuell(ix.row());
    const int aktuell = m_tabelle->aktuell();
    UndoAnzeige = m_tabelle->anzeige(aktuell);
    UndoZeile = m_tabelle->zeile(aktuell);
    TerminAnzeigen();
    m_panels[QStringLiteral("Position")]->setText(QStringLiteral(" Termin %1 von %2 ")
                                                      .arg(m_tabelle->aktuell() + 1)
                                                      .arg(m_tabelle->anzahl()));
    m_panels[QStringLiteral("Unsaved")]->setText(Ungespeichert() ? QStringLiteral(" * ") : QString());
    StatusSetzen(QStringLiteral("Bereit"));
}

void Main::AnzeigeAufbauen()
{
    // The display lines come from the table itself; the list only needs its selection.
    const int aktuell = m_tabelle->aktuell();
    if (aktuell < 0)
        return;
    // If the current row lies beyond the end, for example after a save removed lines, the
    // selection falls back to row 0.
    AuswahlSetzen(aktuell <= m_tabelle->anzahl() - 1 ? aktuell : 0);
}

// Selecting the row that is already current emits no currentChanged, so ListeAnzeige_Click is
// called directly to refresh the pane. Otherwise setCurrentIndex triggers it through the signal.
void Main::AuswahlSetzen(int index)
{
    if (index < 0 || index >= m_tabelle->anzahl())
        return;
    const QModelIndex ix = m_tabelle->index(index);
    if (ListeAnzeige->currentIndex() == ix) {
        ListeAnzeige->scrollTo(ix);
        ListeAnzeige_Click();
        return;
    }
    ListeAnzeige->setCurrentIndex(ix);
    ListeAnzeige->scrollTo(ix);
}

void Main::TerminAnzeigen()
{
    // The table turns the current line into field texts.
    const Termineingaben e = m_tabelle->TerminAnzeigen();
    m_fuellen = true;
    STDatum->setText(e.datum);
    SKVon->setEditText(e.von);
    SKBis->setEditText(e.bis);
    SKFilter->setEditText(e.filter);
    SKZyklus->setEditText(e.zyklus);
    SKAdresse->setEditText(e.adresse);
    QString meldung = e.meldung;
    meldung.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The pane is only rewritten when its text differs, so the cursor and the scroll position of
    // an unchanged message stay.
    if (STMeldung->toPlainText() != meldung)
        STMeldung->setPlainText(meldung);
    m_fuellen = false;
    // After a refill nothing counts as edited, so TerminUebernehmen writes nothing until the user
    // changes a field.
    m_bearbeitet = false;
    m_datumBearbeitet = false;
    // The fields hold stored codes again.
    codeWarnung({});
    Zeit_Timer();
}

void Main::TerminUebernehmen()
{
    const int aktuell = m_tabelle->aktuell();
    // Only what the user changed is taken over: an untouched placeholder or damaged line
    // stays as it is.
    if (!m_bearbeitet || aktuell < 0 || aktuell >= m_tabelle->anzahl())
        return;
    Termineingaben e;
    // A date field that holds no date (still being typed) keeps the stored date.
    QDate d;
    // If the date field holds no valid date, the stored date is rebuilt from the first eight
    // characters of the line, its sort text.
    e.datum = platform::parseDate(STDatum->text(), d) ? platform::dateText(d)
                                                       : SortierTextAlsDatum(m_tabelle->zeile(aktuell).left(8));
    e.von = SKVon->currentText();
    e.bis = SKBis->currentText();
    e.filter = SKFilter->currentText();
    e.zyklus = SKZyklus->currentText();
    e.adresse = SKAdresse->currentText();
    e.meldung = STMeldung->toPlainText();
    QStringList abgelehnt;
    // The table refuses codes it cannot accept and puts the names of their fields into abgelehnt.
    m_tabelle->TerminUebernehmen(e, &abgelehnt);
    codeWarnung(abgelehnt);
}

// Shows or clears the refused-code warning while keeping the status text that was there before it.
// Example: with "Bereit" showing, a refusal saves "Bereit" and shows the warning. A later call
// with no refusals, while the warning is still showing, puts "Bereit" back. A second refusal while
// the warning shows keeps the text saved first.
void Main::codeWarnung(const QStringList &abgelehnt)
{
    const QString jetzt = Panel(QStringLiteral("Status"));
    // Another status text may have replaced the warning since: that one stays.
    const bool sichtbar = !m_codeWarnung.isEmpty() && jetzt == m_codeWarnung;
    if (abgelehnt.isEmpty()) {
        if (sichtbar)
            StatusSetzen(m_statusVorWarnung);
        m_codeWarnung.clear();
        return;
    }
    if (!sichtbar)
        m_statusVorWarnung = jetzt;
    m_codeWarnung = QStringLiteral("»%1« bleibt unverändert: erlaubt sind 1 bis 999 mit T, W, M, Q oder J, oder -.")
                        .arg(abgelehnt.join(QStringLiteral("«, »")));
    StatusSetzen(m_codeWarnung);
}

// Marks the entry as edited, so TerminUebernehmen writes it, and keeps the table's current row on
// the list's row.
void Main::FeldGeaendert(int modus)
{
    m_bearbeitet = true;
    TerminUebernehmen();
    const QModelIndex ix = ListeAnzeige->currentIndex();
    if (ix.isValid())
        m_tabelle->setAktuell(ix.row());
    // In mode 1 the fields are refilled from the table, so accepted codes show in their stored
    // form. Each field whose code failed AbstandGueltig gets its typed text back, with the warning
    // naming that field.
    if (modus == 1) {
        // Fields whose code was refused keep what the user typed, and the warning for it.
        QMap<QComboBox *, QString> getippt;
        QStringList abgelehnt;
        const QPair<QComboBox *, QString> codefelder[] = {{SKVon, QStringLiteral("melden ab")},
                                                          {SKBis, QStringLiteral("melden bis")},
                                                          {SKZyklus, QStringLiteral("Zyklus")}};
        for (const auto &[k, name] : codefelder) {
            if (!AbstandGueltig(AbstandSchreiben(k->currentText()))) {
                getippt.insert(k, k->currentText());
                abgelehnt << name;
            }
        }
        TerminAnzeigen();
        m_fuellen = true;
        for (auto it = getippt.cbegin(); it != getippt.cend(); ++it)
            it.key()->setEditText(it.value());
        m_fuellen = false;
        codeWarnung(abgelehnt);
    }
    Zeit_Timer();
}

int Main::TerminHinzufuegen(const QString &datum, const QString &meldenAb, const QString &meldenBis,
                            const QString &meldenAn, const QString &filter, const QString &zyklus,
                            const QString &meldung)
{
    const int ergebnis = m_tabelle->TerminHinzufuegen(datum, meldenAb, meldenBis, meldenAn, filter, zyklus, meldung);
    // A nonzero result selects whatever row the table made current.
    if (ergebnis)
        AuswahlSetzen(m_tabelle->aktuell());
    return ergebnis;
}

void Main::PulOrdneDatum_Click()
{
    platform::setMousePointer(platform::vbHourglass);
    m_tabelle->NachDatumOrdnen();
    // Selects the row that the table reports as current after sorting.
    AuswahlSetzen(m_tabelle->aktuell());
    StatusSetzen(QStringLiteral("Bereit"));
    platform::setMousePointer(platform::vbDefault);
}

// --- status, layout and view settings -------------------------------------------------------

void Main::StatusSetzen(const QString &text)
{
    QLabel *l = m_panels.value(QStringLiteral("Status"));
    if (!l)
        return;
    // After a failed save the idle text keeps saying so until a save succeeds.
    if (text == QLatin1String("Bereit") && m_tabelle->speicherFehler())
        l->setText(QStringLiteral("Termine nicht gespeichert!"));
    else
        l->setText(text);
    // repaint() rather than update(), so the text shows at once even during long work under the
    // hourglass.
    l->repaint();
}

QString Main::Panel(const QString &schluessel) const
{
    const QLabel *l = m_panels.value(schluessel);
    // Gives an empty string for an unknown panel key.
    return l ? l->text() : QString();
}

void Main::Zeit_Timer()
{
    const QDate heute = platform::today();
    // Date panel: the weekday, the date and the calendar week of today.
    m_panels[QStringLiteral("Datum")]->setText(DatumFormatieren(QStringLiteral(" dddd, d. mmmm yyyy"),
                                                                platform::dateText(heute))
                                               + QStringLiteral(", ") + QString::number(Kalenderwoche(heute))
                                               + QStringLiteral(". Woche "));
    m_panels[QStringLiteral("Zeit")]->setText(u' ' + platform::now().toString(QStringLiteral("hh:mm")) + u' ');

    QDate datum;
    // The labels depend on a valid date in the field; while it holds none, they keep their last
    // texts.
    if (platform::parseDate(STDatum->text(), datum)) {
        Bezeichnung[0]->setText(QStringLiteral("Am ") + platform::weekdayName(datum.dayOfWeek()));
        bool ok = false;
        // The start code is applied backwards by prefixing '-', and the end code forwards. A code
        // that fails leaves its box and its label unchanged.
        const QString von = DatumVerschieben(u'-' + SKVon->currentText(), STDatum->text(), &ok);
        if (ok) {
            SBVon->setText(von);
            Bezeichnung[1]->setText(QStringLiteral("melden ab ")
                                    + platform::weekdayShort(platform::toDate(von).dayOfWeek()));
        }
        const QString bis = DatumVerschieben(SKBis->currentText(), STDatum->text(), &ok);
        if (ok) {
            SBBis->setText(bis);
            Bezeichnung[2]->setText(QStringLiteral("melden bis ")
                                    + platform::weekdayShort(platform::toDate(bis).dayOfWeek()));
        }
        // Positive n means the date lies in the past ("vor"), negative n means the future ("in").
        // A date three days ahead gives n = -3 and "in " plus TageText(3).
        const qint64 n = datum.daysTo(heute);
        QString in;
        if (n == 0)
            in = QStringLiteral("heute");
        else
            in = (n < 0 ? QStringLiteral("in ") : QStringLiteral("vor ")) + TageText(double(qAbs(n)));
        in += QStringLiteral("\n") + QString::number(Kalenderwoche(datum)) + QStringLiteral(". Woche");
        if (BezIn->text() != in)
            BezIn->setText(in);
    }
    m_panels[QStringLiteral("Unsaved")]->setText(Ungespeichert() ? QStringLiteral(" * ") : QString());
}

void Main::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

// Keeps an unmaximized window on the screen's available area, then fits the list, the frame and
// the message pane to the window.
void Main::Form_Resize()
{
    if (isMinimized())
        return;
    if (!isMaximized() && screen()) {
        const QRect schirm = screen()->availableGeometry();
        QRect g = geometry();
        bool geaendert = false;
        if (g.left() < schirm.left()) {
            g.moveLeft(schirm.left());
            geaendert = true;
        }
        if (g.height() > schirm.height()) {
            g.setHeight(schirm.height());
            geaendert = true;
        }
        if (g.top() < schirm.top()) {
            g.moveTop(schirm.top());
            geaendert = true;
        }
        if (g.width() > schirm.width()) {
            g.setWidth(schirm.width());
            geaendert = true;
        }
        // Moving or shrinking the window causes another resize event, and that one does the
        // layout.
        if (geaendert && isVisible()) {
            setGeometry(g);
            return; // the next resize lays out
        }
    }

    const int breite = twips(width());
    // Width rule: the list and the frame get the window width minus three times their left edge.
    // At 9600 twips with the list at 120, the width is 9240 twips, its start size.
    if (breite > 8000) {
        const int listeLinks = twips(ListeAnzeige->x());
        ListeAnzeige->resize(px(breite - 3 * listeLinks), ListeAnzeige->height());
        const int rahmenLinks = twips(Rahmen->x());
        Rahmen->resize(px(breite - 3 * rahmenLinks), Rahmen->height());
        STMeldung->resize(Rahmen->width() - 2 * STMeldung->x(), STMeldung->height());
    }
    if (twips(height()) > 5500) {
        int p = platform::ganzeZahl(
            std::trunc(Val(IniLesen(QString(), QString(), QStringLiteral("TxtEingabeGr"), QStringLiteral("15")))));
        if (p < 10 || p > 50)
            p = 20;
        const int innen = twips(m_flaeche->height() + (statusBar()->isVisible() ? statusBar()->height() : 0));
        const int meldungOben = twips(STMeldung->y());
        // Example: with innen 6000, p 15 and meldungOben 1260, the frame is 900 + 1260 + 120 =
        // 2280 twips high and its top is 6000 - 2280 - 350 = 3370. The list, starting at 600, gets
        // 2760 twips and the message pane 900 twips.
        const int rahmenHoehe = qMin(3000, p * innen / 100 + meldungOben + 120);
        const int rahmenOben = innen - rahmenHoehe - 350;
        Rahmen->setGeometry(Rahmen->x(), px(rahmenOben), Rahmen->width(), px(rahmenHoehe));
        ListeAnzeige->resize(ListeAnzeige->width(), qMax(0, px(rahmenOben - twips(ListeAnzeige->y()) - 10)));
        STMeldung->resize(STMeldung->width(), qMax(0, px(rahmenHoehe - meldungOben - 120)));
    }
}

// Each stored setting falls back to the current value of the list. A size of 30 or more becomes
// 12.75, and a size of zero or less leaves the font size as it was. Colours are stored as numbers
// through FarbeAlsWert and FarbeAusWert. The list font is then passed to the fields, and every
// field takes the list's background colour.
void Main::AnsichtLaden()
{
    FensterPositionLaden(QStringLiteral("Dorvelin"), this);
    const bool kalender = Val(IniLesen(QString(), QString(), QStringLiteral("Lieblingsausdruck"), QStringLiteral("1"))) != 0;
    befSymbol[55]->setToolTip(kalender ? QStringLiteral("Termin-Kalenderblatt drucken")
                                       : QStringLiteral("Termin-Liste drucken"));

    QFont f = ListeAnzeige->font();
    const QString name = IniLesen(QString(), QString(), QStringLiteral("SchriftName"), f.family().trimmed());
    if (!name.isEmpty())
        f.setFamily(name);
    double groesse = Val(IniLesen(QString(), QString(), QStringLiteral("SchriftGröße"), platform::plainNumber(f.pointSizeF())));
    if (groesse >= 30)
        groesse = 12.75;
    if (groesse > 0)
        f.setPointSizeF(groesse);
    f.setBold(IstWahr(IniLesen(QString(), QString(), QStringLiteral("SchriftFett"),
                               f.bold() ? QStringLiteral("True") : QStringLiteral("False"))));
    f.setItalic(IstWahr(IniLesen(QString(), QString(), QStringLiteral("SchriftKursiv"),
                                 f.italic() ? QStringLiteral("True") : QStringLiteral("False"))));
    ListeAnzeige->setFont(f);
    QPalette pal = ListeAnzeige->palette();
    const qint64 vorne = platform::ganzeZahl<qint64>(std::trunc(Val(IniLesen(
        QString(), QString(), QStringLiteral("SchriftVordergrundFarbe"), QString::number(FarbeAlsWert(pal.color(QPalette::Text)))))));
    const qint64 hinten = platform::ganzeZahl<qint64>(std::trunc(Val(IniLesen(
        QString(), QString(), QStringLiteral("SchriftHintergrundFarbe"), QString::number(FarbeAlsWert(pal.color(QPalette::Base)))))));
    pal.setColor(QPalette::Text, FarbeAusWert(vorne));
    pal.setColor(QPalette::Base, FarbeAusWert(hinten));
    ListeAnzeige->setPalette(pal);

    const QString schrift = SchriftAlsText(ListeAnzeige);
    const QList<QWidget *> felder{STDatum, SKVon, SKBis, SBVon, SBBis, SKFilter, SKZyklus, SKAdresse};
    for (QWidget *w : felder)
        SchriftAusText(w, schrift, QStringLiteral("Farben"));
    SchriftAusText(STMeldung, schrift, QStringLiteral("Alles"));
    const QColor hintergrund = FarbeAusWert(hinten);
    for (QWidget *w : felder + QList<QWidget *>{STMeldung}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, hintergrund);
        p.setColor(QPalette::Window, hintergrund);
        w->setPalette(p);
    }
}

void Main::AnsichtSichern()
{
    // Read-only runs store no view settings.
    if (NurLesen())
        return;
    const QFont f = ListeAnzeige->font();
    IniSchreiben(QString(), QString(), QStringLiteral("SchriftName"), f.family());
    // The size is written with a point as its decimal separator, whatever the locale gives.
    IniSchreiben(QString(), QString(), QStringLiteral("SchriftGröße"),
                 platform::plainNumber(f.pointSizeF()).replace(u',', u'.'));
    IniSchreiben(QString(), QString(), QStringLiteral("SchriftFett"), f.bold() ? QStringLiteral("True") : QStringLiteral("False"));
    IniSchreiben(QString(), QString(), QStringLiteral("SchriftKursiv"),
                 f.italic() ? QStringLiteral("True") : QStringLiteral("False"));
    const QPalette pal = ListeAnzeige->palette();
    IniSchreiben(QString(), QString(), QStringLiteral("SchriftVordergrundFarbe"),
                 QString::number(FarbeAlsWert(pal.color(QPalette::Text))));
    IniSchreiben(QString(), QString(), QStringLiteral("SchriftHintergrundFarbe"),
                 QString::number(FarbeAlsWert(pal.color(QPalette::Base))));
    FensterPositionSichern(QStringLiteral("Dorvelin"), this);
    QString adressen;
    for (int i = 0; i < SKAdresse->count(); ++i)
        adressen += SKAdresse->itemText(i) + u'|';
    IniSchreiben(QString(), QString(), QStringLiteral("DefAdress"), adressen);
}
