/*
 * Runs the six-tab settings dialog of Dorvel and saves its values as SetupWerte. One instance is
 * held in the static QPointer behind geladen(): SetupZeigen creates it on first use and reuses it
 * afterwards, so Ok and Esc only end the modal show and the controls keep their state. The close
 * box and SetupEntladen destroy it instead. laden fills the lists and sets the controls from
 * SetupWerteLesen, keeping that set as m_basis; Speichern reads the controls back with
 * werteAusSteuerelementen, writes them and writes the address list back to m_adressen. Saving
 * happens on Ok, Esc, the close box, destruction and a Close of the main window, and m_entladen
 * stops a second save while the dialog is being torn down.
 */
#include "dialogs/gui/setup.h"

#include "base/benutzer.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/gui/listenfelder.h"
#include "base/gui/setupspezial.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/paths.h"
#include "dialogs/datenordnerverlegen.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Being a QPointer, it turns null once the dialog is deleted, for example after deleteLater in
// closeEvent, and SetupZeigen then builds a fresh dialog.
QPointer<Setup> &geladen()
{
    static QPointer<Setup> dialog;
    return dialog;
}

// One help topic per tab, in the order the tabs are added in anlegen, looked up by HilfeThema.
const int kHilfeThemen[6] = {291, 292, 295, 294, 293, 296};

// Check boxes are stored as "1" or "0", which werteSetzen reads back by comparing with "1".
QString an(bool ja)
{
    return ja ? QStringLiteral("1") : QStringLiteral("0");
}

// Items shown sorted ignoring case, as the lists of the dialog are.
void sortiertFuellen(QComboBox *kombi, QStringList eintraege)
{
    // A stable sort keeps entries that differ only in case in the order given; the list is taken
    // by value, so the caller's list is unchanged.
    std::stable_sort(eintraege.begin(), eintraege.end(),
                     [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    kombi->addItems(eintraege);
}

// Font and text colour in one small dialog: name, size 4 to 25 points, style, effects, colour.
bool schriftDialog(QWidget *eltern, QFont &schrift, QColor &farbe)
{
    // All widgets are children of d, and the lambdas below capture locals by reference, which is
    // valid because d's exec runs within this function.
    QDialog d(eltern, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    d.setWindowTitle(QStringLiteral("Schriftart"));
    auto *name = new QFontComboBox(&d);
    name->setCurrentFont(schrift);
    // A typed name never becomes an entry of the list: it stands for a family of the list.
    name->setInsertPolicy(QComboBox::NoInsert);
    // The family before the dialog opened; SchriftFamilie falls back to it when the typed text
    // matches no family.
    const QString bisher = schrift.family();
    auto *groesse = new QSpinBox(&d);
    groesse->setRange(4, 25);
    // The size is rounded and clamped to the spin box range: 30 pt shows 25 and 3.4 pt shows 4.
    groesse->setValue(qBound(4, qRound(schrift.pointSizeF()), 25));
    auto *fett = new QCheckBox(QStringLiteral("&Fett"), &d);
    fett->setChecked(schrift.bold());
    auto *kursiv = new QCheckBox(QStringLiteral("&Kursiv"), &d);
    kursiv->setChecked(schrift.italic());
    auto *unter = new QCheckBox(QStringLiteral("&Unterstrichen"), &d);
    unter->setChecked(schrift.underline());
    auto *durch = new QCheckBox(QStringLiteral("&Durchgestrichen"), &d);
    durch->setChecked(schrift.strikeOut());
    QColor gewaehlt = farbe;
    auto *farbKnopf = new QPushButton(QStringLiteral("Fa&rbe..."), &d);
    auto *muster = new QLabel(QStringLiteral("AaBbYyZz 01.02.2026"), &d);
    muster->setMinimumHeight(40);
    auto zeigen = [&] {
        QFont f = name->currentFont();
        // What the user typed may be the start of a name or no name at all; the sample shows
        // the family that Ok takes.
        QStringList familien;
        for (int i = 0; i < name->count(); ++i)
            familien << name->itemText(i);
        f.setFamilies({SchriftFamilie(name->currentText(), familien, bisher)});
        f.setPointSize(groesse->value());
        f.setBold(fett->isChecked());
        f.setItalic(kursiv->isChecked());
        f.setUnderline(unter->isChecked());
        f.setStrikeOut(durch->isChecked());
        muster->setFont(f);
        QPalette p = muster->palette();
        p.setColor(QPalette::WindowText, gewaehlt);
        muster->setPalette(p);
    };
    QObject::connect(name, &QFontComboBox::currentTextChanged, &d, zeigen);
    QObject::connect(groesse, &QSpinBox::valueChanged, &d, zeigen);
    for (QCheckBox *c : {fett, kursiv, unter, durch})
        QObject::connect(c, &QCheckBox::toggled, &d, zeigen);
    // An invalid colour means the colour dialog was cancelled, and the previous choice stays.
    QObject::connect(farbKnopf, &QPushButton::clicked, &d, [&] {
        const QColor c = QColorDialog::getColor(gewaehlt, &d, QStringLiteral("Farbe"));
        if (c.isValid()) {
            gewaehlt = c;
            zeigen();
        }
    });
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Schrift&art:"), name);
    form->addRow(QStringLiteral("&Größe:"), groesse);
    auto *stil = new QGridLayout;
    stil->addWidget(fett, 0, 0);
    stil->addWidget(kursiv, 0, 1);
    stil->addWidget(unter, 1, 0);
    stil->addWidget(durch, 1, 1);
    stil->addWidget(farbKnopf, 2, 0);
    auto *lage = new QVBoxLayout(&d);
    lage->addLayout(form);
    lage->addLayout(stil);
    lage->addWidget(muster);
    lage->addWidget(knoepfe);
    // The sample is drawn once before the dialog shows, so it reflects the starting values.
    zeigen();
    if (d.exec() != QDialog::Accepted)
        return false;
    // Run again after Ok so the sample holds the final state; the font returned is the sample's
    // font, exactly what was shown, and the colour changes only on Ok.
    zeigen();
    schrift = muster->font();
    farbe = gewaehlt;
    return true;
}

} // namespace

Setup::Waehler &Setup::waehler()
{
    // A single static table of the file, colour and font pickers, returned by reference so its
    // entries can be replaced; the callers test each entry before calling it.
    static Waehler w{
        [](QWidget *eltern, const QString &titel, const QString &start, const QString &filter) {
            QFileDialog d(eltern, titel, start, filter);
            d.setFileMode(QFileDialog::ExistingFile);
            d.setAcceptMode(QFileDialog::AcceptOpen);
            // An existing start file preselects its folder and name.
            if (!start.isEmpty() && QFileInfo(start).isFile()) {
                d.setDirectory(QFileInfo(start).absolutePath());
                d.selectFile(QFileInfo(start).fileName());
            }
            // Cancel, or no selection, gives an empty string.
            return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
        },
        [](QWidget *eltern, const QColor &start) { return QColorDialog::getColor(start, eltern, QStringLiteral("Farbe")); },
        schriftDialog,
    };
    return w;
}

// Only the first call creates the dialog; later calls show the same object with the state its
// controls were left in.
void SetupZeigen(const SetupFenster &fenster)
{
    if (!geladen())
        geladen() = new Setup(fenster);
    // Modal until Ok, Esc or the close box ends the show.
    geladen()->exec();
}

void SetupEntladen()
{
    // The pointer is cleared before deleting, and the destructor saves unless closeEvent already
    // did.
    if (Setup *d = geladen()) {
        geladen() = nullptr;
        delete d; // the destructor saves
    }
}

// anlegen must run before laden, which fills and sets the controls it creates.
Setup::Setup(const SetupFenster &fenster)
    : QDialog(fenster.hauptfenster, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_fenster(fenster), m_liste(fenster.liste), m_adressen(fenster.adressen)
{
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(QStringLiteral("Dorvel - Einstellungen"));
    anlegen();
    laden();
    // The program's end closes the entry window: the keys are written once more then.
    if (fenster.hauptfenster)
        fenster.hauptfenster->installEventFilter(this);
}

Setup::~Setup()
{
    // m_entladen stops a second save when closeEvent has already saved before deleteLater.
    if (!m_entladen) {
        m_entladen = true;
        Speichern();
    }
}

bool Setup::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // A Close of the main window saves without setting m_entladen, and the base result is
    // returned, so the close itself still goes ahead.
    if (objekt == m_fenster.hauptfenster && ereignis->type() == QEvent::Close && !m_entladen)
        Speichern();
    return QDialog::eventFilter(objekt, ereignis);
}

void Setup::anlegen()
{
    auto haken = [this](QWidget *eltern, const char *name, const QString &text) {
        auto *c = new QCheckBox(text, eltern);
        c->setObjectName(QString::fromUtf8(name));
        return c;
    };
    auto knopf = [](QWidget *eltern, const char *name, const QString &text) {
        auto *b = new QPushButton(text, eltern);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        return b;
    };
    auto feld = [](QWidget *eltern, const char *name, int laenge) {
        auto *t = new QLineEdit(eltern);
        t->setObjectName(QString::fromUtf8(name));
        t->setMaxLength(laenge);
        return t;
    };
    // NoInsert keeps typed text as edit text only; it is never added as a list entry.
    auto kombi = [](QWidget *eltern, const char *name, bool editierbar) {
        auto *k = new QComboBox(eltern);
        k->setObjectName(QString::fromUtf8(name));
        k->setEditable(editierbar);
        k->setInsertPolicy(QComboBox::NoInsert);
        return k;
    };
    // Each tab: a picture, its descriptive label, then its controls.
    auto seite = [this](const QString &titel, const char *labelName, const QString &text, QStyle::StandardPixmap bild) {
        auto *w = new QWidget;
        auto *lage = new QVBoxLayout(w);
        auto *kopf = new QHBoxLayout;
        auto *b = new QLabel(w);
        b->setPixmap(style()->standardIcon(bild).pixmap(32, 32));
        auto *l = new QLabel(text, w);
        l->setObjectName(QString::fromUtf8(labelName));
        l->setWordWrap(true);
        kopf->addWidget(b);
        kopf->addWidget(l, 1);
        lage->addLayout(kopf);
        SSTab->addTab(w, titel);
        return std::pair<QWidget *, QVBoxLayout *>(w, lage);
    };

    SSTab = new QTabWidget(this);
    SSTab->setObjectName(QStringLiteral("SSTab"));
    // All six captions whole side by side: the dialog takes the width of the tab row.
    SSTab->setUsesScrollButtons(false);
    SSTab->setElideMode(Qt::ElideNone);

    // --- Terminausgabe
    {
        auto [w, lage] = seite(QStringLiteral("Terminausgabe"), "Label1",
                               QStringLiteral("Grundsätzliche Einstellungen zur Terminausgabe."), QStyle::SP_ComputerIcon);
        OSetEinmal = haken(w, "OSetEinmal", QStringLiteral("Termine nur einmal täglich ausgeben "));
        OSetAusNull = haken(w, "OSetAusNull", QStringLiteral("Sofort beenden, wenn keine Termine"));
        OSetUseMeldenAn4Out = haken(w, "OSetUseMeldenAn4Out", QStringLiteral("\"Melden an\" berücksichtigen"));
        OSetSound = haken(w, "OSetSound", QStringLiteral("Erkennungsmelodie bei Ausgabe"));
        OtxtSound = feld(w, "OtxtSound", 255);
        befSuchSnd = knopf(w, "befSuchSnd", QStringLiteral("Suche"));
        OSetRndDat = haken(w, "OSetRndDat", QStringLiteral("Zufallsmeldung ausgeben"));
        OTxtRndDat = feld(w, "OTxtRndDat", 255);
        befSuchRnd = knopf(w, "befSuchRnd", QStringLiteral("Suche"));
        oKombiMsgHead1 = kombi(w, "oKombiMsgHead1", true);
        oKombiPrintLieblings = kombi(w, "oKombiPrintLieblings", false);
        oKombiListeAutoPrint = kombi(w, "oKombiListeAutoPrint", true);
        lage->addWidget(OSetEinmal);
        lage->addWidget(OSetAusNull);
        lage->addWidget(OSetUseMeldenAn4Out);
        auto *gitter = new QGridLayout;
        gitter->addWidget(OSetSound, 0, 0);
        gitter->addWidget(OtxtSound, 0, 1);
        gitter->addWidget(befSuchSnd, 0, 2);
        gitter->addWidget(OSetRndDat, 1, 0);
        gitter->addWidget(OTxtRndDat, 1, 1);
        gitter->addWidget(befSuchRnd, 1, 2);
        lage->addLayout(gitter);
        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("Hinweis-Text für Terminausgaben"), oKombiMsgHead1);
        form->addRow(QStringLiteral("Bevorzugter Terminausdruck als"), oKombiPrintLieblings);
        form->addRow(QStringLiteral("Automatischer Ausdruck wenn"), oKombiListeAutoPrint);
        lage->addLayout(form);
        lage->addStretch();
    }
    // --- Termineingabe
    {
        auto [w, lage] = seite(QStringLiteral("Termineingabe"), "Label2",
                               QStringLiteral("Grundsätzliche Einstellungen zur Termineingabe."), QStyle::SP_FileDialogDetailedView);
        OSetSpeicherAlleGeloeschten = haken(w, "OSetSpeicherAlleGelöschten", QStringLiteral("&Speichere auch manuell Gelöschtes"));
        OSetBestaetigeLoeschen = haken(w, "OSetBestätigeLöschen", QStringLiteral("&Bestätigung bei manuellem Löschen"));
        OSetNeu2MonBlatt = haken(w, "OSetNeu2MonBlatt", QStringLiteral("Termin neu erstellen startet das &Monatsblatt"));
        oSliderMeldSize = new QSlider(Qt::Horizontal, w);
        oSliderMeldSize->setObjectName(QStringLiteral("oSliderMeldSize"));
        // The size of the message input field ranges over 10 to 50, with a tick every 5.
        oSliderMeldSize->setRange(10, 50);
        oSliderMeldSize->setTickPosition(QSlider::TicksBelow);
        oSliderMeldSize->setTickInterval(5);
        lage->addWidget(OSetSpeicherAlleGeloeschten);
        lage->addWidget(OSetBestaetigeLoeschen);
        lage->addWidget(OSetNeu2MonBlatt);
        lage->addWidget(new QLabel(QStringLiteral("Größe des Meldungs-Eingabefeldes"), w));
        lage->addWidget(oSliderMeldSize);
        lage->addStretch();
    }
    // --- Vorgaben
    {
        auto [w, lage] = seite(QStringLiteral("Vorgaben"), "Label3",
                               QStringLiteral("Für einige Eingaben könne Sie die Vorschläge fest vorgeben."),
                               QStyle::SP_FileDialogListView);
        KSetVon = kombi(w, "KSetVon", true);
        KSetBis = kombi(w, "KSetBis", true);
        KSetAdresse = kombi(w, "KSetAdresse", true);
        // Index 1 adds and index 0 removes; the index is passed on to BefAdrEdit_Click.
        BefAdrEdit[1] = knopf(w, "BefAdrEdit(1)", QStringLiteral("&hinzufügen"));
        BefAdrEdit[0] = knopf(w, "BefAdrEdit(0)", QStringLiteral("&entfernen"));
        befUserName = knopf(w, "befUserName", QStringLiteral("Benutzer&name..."));
        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("Termin früher melden"), KSetVon);
        form->addRow(QStringLiteral("Termin später melden"), KSetBis);
        auto *adresse = new QHBoxLayout;
        adresse->addWidget(KSetAdresse, 1);
        adresse->addWidget(BefAdrEdit[1]);
        adresse->addWidget(BefAdrEdit[0]);
        form->addRow(QStringLiteral("Netzadressen Auswahl"), adresse);
        lage->addLayout(form);
        lage->addWidget(befUserName, 0, Qt::AlignLeft);
        lage->addStretch();
    }
    // --- Sonne, Mond und...
    {
        auto [w, lage] = seite(QStringLiteral("Sonne, Mond und..."), "Label4",
                               QStringLiteral("Astronomische Hinweise. Wenn Sie die Hinweise stören, schalten Sie "
                                              "einfach alles aus."),
                               QStyle::SP_DesktopIcon);
        OSetMond = haken(w, "OSetMond", QStringLiteral("Mondphasen anzeigen"));
        OSetSonne = haken(w, "OSetSonne", QStringLiteral("Sonnen Auf- und Untergangszeiten anzeigen"));
        oMESZauto = haken(w, "oMESZauto", QStringLiteral("Sommerzeit automatisch berücksichtigen"));
        TSetLaenge = feld(w, "TSetLänge", 20);
        TSetBreite = feld(w, "TSetBreite", 20);
        TSetUT = feld(w, "TSetUT", 20);
        TSetOrt = feld(w, "TSetOrt", 20);
        KSetStadt = kombi(w, "KSetStadt", false);
        // Place names come from the user's Orte.Lst; a long one is cut, the dialog keeps its size.
        KombiBreiteBegrenzen(KSetStadt, 20);
        befNoAstro = knopf(w, "befNoAstro", QStringLiteral("Keine Astro-Hinweise mehr"));
        lage->addWidget(OSetMond);
        lage->addWidget(OSetSonne);
        lage->addWidget(oMESZauto);
        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("Grad östliche Länge"), TSetLaenge);
        form->addRow(QStringLiteral("Grad nördliche Breite"), TSetBreite);
        form->addRow(QStringLiteral("Zeitzone (GMT ±)"), TSetUT);
        form->addRow(QStringLiteral("Ort"), TSetOrt);
        form->addRow(QStringLiteral("Einige Städte..."), KSetStadt);
        lage->addLayout(form);
        lage->addWidget(befNoAstro, 0, Qt::AlignLeft);
        lage->addStretch();
    }
    // --- Sonstiges
    {
        auto [w, lage] = seite(QStringLiteral("Sonstiges"), "Label5", QStringLiteral("Schrift und Farben der Terminliste, "
                                                                                      "Ablage der Dorvel-Daten."),
                               QStyle::SP_DirIcon);
        BefSchrift = knopf(w, "BefSchrift", QStringLiteral("&Schrift und Farbe..."));
        befHintergrund = knopf(w, "befHintergrund", QStringLiteral("&Hintergrundfarbe..."));
        befDatenOrdnerFestlegen = knopf(w, "befDatenOrdnerFestlegen", QStringLiteral("&Daten-Ordner verlegen..."));
        lage->addWidget(BefSchrift, 0, Qt::AlignLeft);
        lage->addWidget(befHintergrund, 0, Qt::AlignLeft);
        lage->addWidget(befDatenOrdnerFestlegen, 0, Qt::AlignLeft);
        lage->addStretch();
    }
    // --- Einzugs-Dateien
    {
        auto [w, lage] = seite(QStringLiteral("Einzugs-Dateien"), "Label9",
                               QStringLiteral("Wählen Sie aus, welche Einzugs-Dateien bei der Ausgabe berücksichtigt "
                                              "werden sollen."),
                               QStyle::SP_FileIcon);
        ListDCI = new QListWidget(w);
        ListDCI->setObjectName(QStringLiteral("ListDCI"));
        bezDCIInfo = new QLabel(w);
        bezDCIInfo->setObjectName(QStringLiteral("bezDCIInfo"));
        bezDCIInfo->setWordWrap(true);
        bezDCIInfo->setMinimumHeight(40);
        lage->addWidget(ListDCI, 1);
        lage->addWidget(bezDCIInfo);
    }

    befSetupSpeziell = new QPushButton(QStringLiteral("Einstellungen s&pezial"), this);
    befSetupSpeziell->setObjectName(QStringLiteral("befSetupSpeziell"));
    befSetupSpeziell->setAutoDefault(false);
    BefOk = new QPushButton(QStringLiteral("Ok"), this);
    BefOk->setObjectName(QStringLiteral("BefOk"));
    BefOk->setDefault(true);
    auto *unten = new QHBoxLayout;
    unten->addWidget(befSetupSpeziell);
    unten->addStretch();
    unten->addWidget(BefOk);
    auto *lage = new QVBoxLayout(this);
    lage->addWidget(SSTab);
    lage->addLayout(unten);
    // The dialog takes the size of its layout and cannot be resized.
    lage->setSizeConstraint(QLayout::SetFixedSize);
    SSTab->setMinimumSize(520, 360);

    // F1 opens the help topic of the tab that is showing.
    auto *hilfe = new QAction(this);
    hilfe->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(hilfe);
    connect(hilfe, &QAction::triggered, this, [this] { HilfeZeigen(QStringLiteral("Dorvel.hlp"), HilfeThema()); });

    connect(BefOk, &QPushButton::clicked, this, &Setup::BefOk_Click);
    connect(befSetupSpeziell, &QPushButton::clicked, this, &Setup::befSetupSpeziell_Click);
    // Ticking or unticking a sound or random-file box enables or disables its path field.
    connect(OSetSound, &QCheckBox::toggled, OtxtSound, &QWidget::setEnabled);
    connect(OSetRndDat, &QCheckBox::toggled, OTxtRndDat, &QWidget::setEnabled);
    connect(befSuchSnd, &QPushButton::clicked, this, &Setup::befSuchSnd_Click);
    connect(befSuchRnd, &QPushButton::clicked, this, &Setup::befSuchRnd_Click);
    connect(BefAdrEdit[1], &QPushButton::clicked, this, [this] { BefAdrEdit_Click(1); });
    connect(BefAdrEdit[0], &QPushButton::clicked, this, [this] { BefAdrEdit_Click(0); });
    connect(befUserName, &QPushButton::clicked, this, &Setup::befUserName_Click);
    // activated delivers the chosen index, which KSetStadt_Click checks.
    connect(KSetStadt, &QComboBox::activated, this, &Setup::KSetStadt_Click);
    connect(befNoAstro, &QPushButton::clicked, this, &Setup::befNoAstro_Click);
    // Clicks pass the row of the item; the handlers check it against the list's range.
    connect(ListDCI, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) { ListDCI_Click(ListDCI->row(i)); });
    connect(ListDCI, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *i) { ListDCI_DblClick(ListDCI->row(i)); });
    connect(BefSchrift, &QPushButton::clicked, this, &Setup::BefSchrift_Click);
    connect(befHintergrund, &QPushButton::clicked, this, &Setup::befHintergrund_Click);
    connect(befDatenOrdnerFestlegen, &QPushButton::clicked, this, &Setup::befDatenOrdnerFestlegen_Click);
}

void Setup::laden()
{
    if (m_fenster.hauptfenster)
        setWindowIcon(m_fenster.hauptfenster->windowIcon());
    SSTab->setCurrentIndex(0);

    // Without a defaults list both day combo boxes start empty.
    const QStringList vorgaben = (m_fenster.vorgaben ? Eintraege(m_fenster.vorgaben) : QStringList());
    KSetVon->addItems(vorgaben);
    KSetBis->addItems(vorgaben);
    sortiertFuellen(KSetAdresse, m_adressen ? Eintraege(m_adressen.data()) : QStringList());
    // No address is preselected, so the edit field starts blank.
    KSetAdresse->setCurrentIndex(-1);
    sortiertFuellen(oKombiListeAutoPrint, {QStringLiteral("-"), QStringLiteral("1, 7, 14, 21, 28"), QStringLiteral("Montag"),
                                           QStringLiteral("Montag, Donnerstag"), QStringLiteral("Samstag"),
                                           QStringLiteral("1"), QStringLiteral("1, 15, 30, Montag"),
                                           QStringLiteral("1, Sonntag")});
    sortiertFuellen(oKombiMsgHead1, {QString(), QStringLiteral("Meldungen für {User}."),
                                     QStringLiteral("Meldungen für ") + Benutzername() + u'.'});
    oKombiPrintLieblings->addItems({QStringLiteral("Liste"), QStringLiteral("Kalenderblatt")});
    // Each place shows its name; the entry with its data stays behind it as the item's data.
    QList<std::pair<QString, QString>> orte;
    for (const Ort &o : OrteLesen(platform::resolveIn(ProgrammOrdner(), QStringLiteral("Orte.Lst"))))
        orte.append({OrtEintrag(o), o.name});
    std::stable_sort(orte.begin(), orte.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto &[eintrag, name] : orte)
        KSetStadt->addItem(name, eintrag);
    KSetStadt->setCurrentIndex(-1);
    // Every include file starts unticked; the DCIout key then ticks those it names.
    for (const QString &n : EinzugsDateien()) {
        auto *eintrag = new QListWidgetItem(n, ListDCI);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(Qt::Unchecked);
    }

    // m_basis is the baseline against which befSetupSpeziell_Click finds the keys changed
    // elsewhere.
    m_basis = SetupWerteLesen();
    // Passing every key of the loaded set applies all of them.
    werteSetzen(m_basis, m_basis.keys());
}

void Setup::werteSetzen(const SetupWerte &werte, const QStringList &namen)
{
    // Only keys named in namen are applied; the other controls are left as they are.
    auto setzen = [&](const char *name, auto &&anwenden) {
        const QString schluessel = QString::fromUtf8(name);
        if (namen.contains(schluessel))
            anwenden(werte.value(schluessel));
    };
    // Only exactly "1" ticks a box; a missing key reads as an empty string and unticks it.
    auto haken = [](QCheckBox *c) { return [c](const QString &w) { c->setChecked(w == QLatin1String("1")); }; };
    auto text = [](QLineEdit *t) { return [t](const QString &w) { t->setText(w); }; };
    auto kombi = [](QComboBox *k) { return [k](const QString &w) { k->setEditText(w); }; };

    setzen("AusgabeNurEinmal", haken(OSetEinmal));
    setzen("Tagefrüher", kombi(KSetVon));
    setzen("Tagespäter", kombi(KSetBis));
    setzen("SoundFile", text(OtxtSound));
    setzen("ZufallsTermineFile", text(OTxtRndDat));
    setzen("TerminAutoPrint2", kombi(oKombiListeAutoPrint));
    // "0" selects the list printout at index 0; any other value selects the calendar sheet at
    // index 1.
    setzen("Lieblingsausdruck", [this](const QString &w) { oKombiPrintLieblings->setCurrentIndex(w == QLatin1String("0") ? 0 : 1); });
    setzen("DorvelAusBeiNix", haken(OSetAusNull));
    setzen("SpeicherAlleGelöschten", haken(OSetSpeicherAlleGeloeschten));
    setzen("BestätigeLöschen", haken(OSetBestaetigeLoeschen));
    setzen("OstLänge", text(TSetLaenge));
    setzen("NordBreite", text(TSetBreite));
    setzen("UT", text(TSetUT));
    setzen("OrtsName", text(TSetOrt));
    setzen("Mondphase", haken(OSetMond));
    setzen("Sonnenzeit", haken(OSetSonne));
    setzen("MESZ", haken(oMESZauto));
    setzen("Neu2MonBlatt", haken(OSetNeu2MonBlatt));
    // A value that is not a number reads as 0, which the slider clamps to its minimum of 10.
    setzen("TxtEingabeGr", [this](const QString &w) { oSliderMeldSize->setValue(w.toInt()); });
    setzen("MsgHeader1", kombi(oKombiMsgHead1));
    setzen("UseMeldenAn4Out", haken(OSetUseMeldenAn4Out));
    setzen("DCIout", [this](const QString &w) {
        for (int i = 0; i < ListDCI->count(); ++i)
            ListDCI->item(i)->setCheckState(InDCIout(ListDCI->item(i)->text(), w) ? Qt::Checked : Qt::Unchecked);
    });
    // Switched off and on before the stored state, so the file boxes follow either value.
    setzen("Sound", [this](const QString &w) {
        OSetSound->setChecked(false);
        OSetSound->setChecked(true);
        OSetSound->setChecked(w == QLatin1String("1"));
        // The field's enabled state is set directly, so it matches the box whatever the toggles
        // before emitted.
        OtxtSound->setEnabled(OSetSound->isChecked());
    });
    setzen("ZufallsTermine", [this](const QString &w) {
        OSetRndDat->setChecked(false);
        OSetRndDat->setChecked(true);
        OSetRndDat->setChecked(w == QLatin1String("1"));
        OTxtRndDat->setEnabled(OSetRndDat->isChecked());
    });
}

SetupWerte Setup::werteAusSteuerelementen() const
{
    SetupWerte w;
    w.insert(QStringLiteral("AusgabeNurEinmal"), an(OSetEinmal->isChecked()));
    w.insert(QStringLiteral("Tagefrüher"), KSetVon->currentText());
    w.insert(QStringLiteral("Tagespäter"), KSetBis->currentText());
    w.insert(QStringLiteral("Sound"), an(OSetSound->isChecked()));
    // Paths and the combo texts are stored trimmed; the coordinate fields below are stored as
    // typed.
    w.insert(QStringLiteral("SoundFile"), OtxtSound->text().trimmed());
    w.insert(QStringLiteral("ZufallsTermine"), an(OSetRndDat->isChecked()));
    w.insert(QStringLiteral("ZufallsTermineFile"), OTxtRndDat->text().trimmed());
    w.insert(QStringLiteral("TerminAutoPrint2"), oKombiListeAutoPrint->currentText().trimmed());
    // With no selection the index is -1 and is stored as 0.
    w.insert(QStringLiteral("Lieblingsausdruck"), QString::number(qMax(0, oKombiPrintLieblings->currentIndex())));
    w.insert(QStringLiteral("DorvelAusBeiNix"), an(OSetAusNull->isChecked()));
    w.insert(QStringLiteral("SpeicherAlleGelöschten"), an(OSetSpeicherAlleGeloeschten->isChecked()));
    w.insert(QStringLiteral("BestätigeLöschen"), an(OSetBestaetigeLoeschen->isChecked()));
    w.insert(QStringLiteral("OstLänge"), TSetLaenge->text());
    w.insert(QStringLiteral("NordBreite"), TSetBreite->text());
    w.insert(QStringLiteral("UT"), TSetUT->text());
    w.insert(QStringLiteral("OrtsName"), TSetOrt->text());
    w.insert(QStringLiteral("Mondphase"), an(OSetMond->isChecked()));
    w.insert(QStringLiteral("Sonnenzeit"), an(OSetSonne->isChecked()));
    w.insert(QStringLiteral("MESZ"), an(oMESZauto->isChecked()));
    w.insert(QStringLiteral("Neu2MonBlatt"), an(OSetNeu2MonBlatt->isChecked()));
    w.insert(QStringLiteral("TxtEingabeGr"), QString::number(oSliderMeldSize->value()));
    w.insert(QStringLiteral("MsgHeader1"), oKombiMsgHead1->currentText().trimmed());
    w.insert(QStringLiteral("UseMeldenAn4Out"), an(OSetUseMeldenAn4Out->isChecked()));
    QStringList namen;
    QList<bool> angehakt;
    for (int i = 0; i < ListDCI->count(); ++i) {
        namen << ListDCI->item(i)->text();
        angehakt << (ListDCI->item(i)->checkState() == Qt::Checked);
    }
    // The names and their ticks are passed in list order, so both lists match index for index.
    w.insert(QStringLiteral("DCIout"), DCIoutBauen(namen, angehakt));
    return w;
}

void Setup::Speichern()
{
    // m_basis becomes the saved state, the baseline for the next comparison in
    // befSetupSpeziell_Click.
    m_basis = werteAusSteuerelementen();
    SetupWerteSchreiben(m_basis);
    // The address list is written back only while the target widget still exists.
    if (m_adressen)
        EintraegeSetzen(m_adressen.data(), Eintraege(KSetAdresse));
    KlangAusgeben(QString());
}

// Saves, hides and ends the modal show with Accepted; the instance stays loaded and keeps its
// controls.
void Setup::BefOk_Click()
{
    Speichern();
    hide();
    // Ends the caller's modal show; the dialog itself stays loaded.
    done(QDialog::Accepted);
}

void Setup::reject()
{
    // Esc is Ok: there is no way to close without saving.
    BefOk_Click();
}

void Setup::closeEvent(QCloseEvent *e)
{
    // The close box saves and unloads; the next opening loads the dialog afresh.
    if (!m_entladen) {
        m_entladen = true;
        Speichern();
    }
    // The static pointer is cleared only if it still points at this dialog.
    if (geladen() == this)
        geladen() = nullptr;
    if (m_fenster.hauptfenster)
        m_fenster.hauptfenster->removeEventFilter(this);
    e->accept();
    // Deleted later, once the close event has been handled; the destructor then finds m_entladen
    // set and does not save again.
    deleteLater();
}

// Runs on every show, after the base class, and centres the dialog on the main window's frame: a
// frame centred at (800, 450) and a 600 by 500 dialog give the top-left corner (500, 200).
void Setup::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (QWidget *haupt = m_fenster.hauptfenster) {
        const QRect r = haupt->frameGeometry();
        move(r.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

int Setup::HilfeThema() const
{
    const int tab = SSTab->currentIndex();
    // An index outside the six tabs, such as -1, falls back to the first topic.
    return tab >= 0 && tab < 6 ? kHilfeThemen[tab] : kHilfeThemen[0];
}

void Setup::BefAdrEdit_Click(int index)
{
    // The edited text is added (index 1) or removed (index 0) on a copy of the entries; when
    // nothing changed, the box is left untouched.
    QStringList liste = Eintraege(KSetAdresse);
    const QString text = KSetAdresse->currentText();
    const bool geaendert = index == 1 ? AdresseHinzufuegen(liste, text) : AdresseEntfernen(liste, text);
    if (!geaendert)
        return;
    // The box is refilled from the changed list and left with no selection and an empty edit
    // field.
    KSetAdresse->clear();
    KSetAdresse->addItems(liste);
    KSetAdresse->setCurrentIndex(-1);
    KSetAdresse->setEditText(QString());
}

void Setup::befUserName_Click()
{
    // The proposed name and the stored name are cut to 99 characters; an empty answer stores
    // nothing.
    const QString name = platform::InputBox(QStringLiteral("Wählen Sie bitte einen Benutzernamen aus."),
                                            QStringLiteral("Benutzername"), Benutzername().left(99));
    if (name.isEmpty())
        return;
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), name.left(99));
}

void Setup::KSetStadt_Click(int index)
{
    // Guards against an index outside the list.
    if (index < 0 || index >= KSetStadt->count())
        return;
    // The item data set in laden holds the full place entry; the four fields take its name,
    // latitude, longitude and zone.
    const Ort ort = OrtAusEintrag(KSetStadt->itemData(index).toString());
    TSetOrt->setText(ort.name);
    TSetBreite->setText(ort.breite);
    TSetLaenge->setText(ort.laenge);
    TSetUT->setText(ort.zone);
}

void Setup::befNoAstro_Click()
{
    OSetMond->setChecked(false);
    OSetSonne->setChecked(false);
    oMESZauto->setChecked(false);
    // Besides the astro check boxes, every include file whose name contains "astro" in any case is
    // unticked.
    for (int i = 0; i < ListDCI->count(); ++i)
        if (ListDCI->item(i)->text().contains(QStringLiteral("astro"), Qt::CaseInsensitive))
            ListDCI->item(i)->setCheckState(Qt::Unchecked);
}

void Setup::ListDCI_Click(int zeile)
{
    if (zeile < 0 || zeile >= ListDCI->count())
        return;
    bezDCIInfo->setText(EinzugsBeschreibung(ListDCI->item(zeile)->text()));
}

void Setup::ListDCI_DblClick(int zeile)
{
    if (zeile < 0 || zeile >= ListDCI->count())
        return;
    // Opens the double-clicked include file for editing.
    EinzugsDateiBearbeiten(ListDCI->item(zeile)->text()); // a failed start is not reported
}

QString Setup::dateiWaehlen(QLineEdit *feld, const QString &titel, const QString &filter)
{
    // Beside an unticked check box the box is off and the button does nothing.
    if (!feld->isEnabled())
        return QString();
    feld->setFocus();
    QString start = feld->text().trimmed();
    // A relative path is resolved against the program folder, so "ton.wav" starts in the program's
    // own folder.
    if (!start.isEmpty() && QDir::isRelativePath(start))
        start = platform::resolveIn(ProgrammOrdner(), start);
    // A start that is not an existing file is dropped, and the picker opens without a preset.
    if (!DateiVorhanden(start))
        start.clear();
    // Returns the chosen path, also written into the field, or an empty string when nothing was
    // chosen.
    const QString gewaehlt = waehler().datei ? waehler().datei(this, titel, start, filter) : QString();
    if (!gewaehlt.isEmpty())
        feld->setText(gewaehlt);
    return gewaehlt;
}

void Setup::befSuchSnd_Click()
{
    const QString datei = dateiWaehlen(OtxtSound, QStringLiteral("Wählen Sie eine Tondatei"), QStringLiteral("Ton (*.wav)"));
    // The chosen sound is played at once as a sample.
    if (!datei.isEmpty())
        KlangAusgeben(datei);
}

void Setup::befSuchRnd_Click()
{
    dateiWaehlen(OTxtRndDat, QStringLiteral("Wählen Sie eine Zufalls-Termin-Datei"),
                 QStringLiteral("Zufallstermine (*.daz);;Wortlisten (*.bib);;Alles (*)"));
}

void Setup::BefSchrift_Click()
{
    // Font and colour are applied straight to the appointment list widget, not stored as
    // SetupWerte.
    if (!m_liste || !waehler().schrift)
        return;
    QFont schrift = m_liste->font();
    // The text colour is the palette's Text role; the background button edits the Base role.
    QColor farbe = m_liste->palette().color(QPalette::Text);
    if (!waehler().schrift(this, schrift, farbe))
        return;
    m_liste->setFont(schrift);
    QPalette p = m_liste->palette();
    p.setColor(QPalette::Text, farbe);
    m_liste->setPalette(p);
}

void Setup::befHintergrund_Click()
{
    if (!m_liste || !waehler().farbe)
        return;
    const QColor farbe = waehler().farbe(this, m_liste->palette().color(QPalette::Base));
    // An invalid colour means the picker was cancelled.
    if (!farbe.isValid())
        return;
    QPalette p = m_liste->palette();
    p.setColor(QPalette::Base, farbe);
    m_liste->setPalette(p);
}

void Setup::befSetupSpeziell_Click()
{
    // Nothing is taken over unless SetupSpezial reports true.
    if (!SetupSpezial())
        return;
    // A key of the dialog changed there is taken over, so the next save keeps it.
    const SetupWerte neu = SetupWerteLesen();
    // Only the keys that differ from m_basis are applied, so unsaved edits in other controls of
    // this dialog are kept.
    const QStringList geaendert = SetupWerteUnterschiede(m_basis, neu);
    werteSetzen(neu, geaendert);
    // The baseline takes the new values of those keys, so they do not count as changed again.
    for (const QString &n : geaendert)
        m_basis.insert(n, neu.value(n));
}

void Setup::befDatenOrdnerFestlegen_Click()
{
    DatenOrdnerVerlegen();
}
