/*
 * Message and input boxes for the platform facades, with the error protocol's window and print
 * output, the mouse pointer and the setup that installs all window services.
 * FensterDiensteEinrichten hands MeldungsFensterZeigen, EingabeFensterZeigen, mauszeiger,
 * protokollDrucken and protokollAngaben to the facades, then runs every service queued by
 * FensterDienstAnmelden. The flag `eingerichtet` and the list `angemeldet` are the state shared by
 * the two: a service registered before setup waits in the list, and one registered after it runs
 * at once. Each shown box holds a PfeilWaehrendBox for as long as it is open, so an hourglass set
 * through mauszeiger turns back to the arrow.
 */
#include "base/gui/meldungen.h"

#include "base/hilfe.h"

#include "base/codec.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/fehler.h"
#include "base/gui/drucker.h"
#include "base/gui/fensterwache.h"
#include "base/gui/festerrahmen.h"
#include "base/gui/klang_canberra.h"
#include "base/gui/kombifelder.h"
#include "base/gui/oeffnen.h"
#include "base/gui/qttexte.h"
#include "base/gui/textquellen.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <vector>

namespace {

// Function-local static, so the list exists before any registration, whatever order globals are
// built in.
std::vector<std::function<void()>> &angemeldet()
{
    static std::vector<std::function<void()>> liste;
    return liste;
}

// True once FensterDiensteEinrichten has installed the services; FensterDienstAnmelden reads it to
// decide whether to run a new service at once.
bool &eingerichtet()
{
    static bool e = false;
    return e;
}

// Turns both line-break forms into LF, so "Zeile1~Zeile2" and "Zeile1\r\nZeile2" both give
// "Zeile1\nZeile2".
QString zeilen(const QString &text)
{
    QString t = text;
    // CR LF is replaced before anything else so that it becomes one break, not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'~', u'\n');
    return t;
}

// While a box is shown the pointer is the arrow, also when the caller set the hourglass.
struct PfeilWaehrendBox {
    // Read when the object is built: only a box opened while some override cursor is active pushes
    // the arrow.
    bool aktiv = QGuiApplication::overrideCursor() != nullptr;
    // Qt override cursors form a stack, so the pushed arrow hides the caller's cursor without
    // losing it.
    PfeilWaehrendBox()
    {
        if (aktiv)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    // Pops only the arrow this object pushed, which leaves the caller's hourglass active again
    // once the box closes.
    ~PfeilWaehrendBox()
    {
        if (aktiv)
            QGuiApplication::restoreOverrideCursor();
    }
};

// Any pointer value other than the hourglass counts as the normal pointer.
void mauszeiger(int zeiger)
{
    // Remembers whether this function pushed a wait cursor, so set and restore stay paired on Qt's
    // cursor stack.
    static bool sanduhr = false;
    const bool neu = zeiger == platform::vbHourglass;
    // Repeated calls with the same state do nothing; two hourglass calls in a row push one cursor,
    // not two.
    if (neu == sanduhr)
        return;
    sanduhr = neu;
    if (neu)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// Figures for the error protocol header; screen size comes from the primary screen, and the
// printer name from the shared Printer().
ProtokollAngaben protokollAngaben()
{
    ProtokollAngaben a;
    // One font database serves the screen and the printer here.
    a.bildschirmSchriften = int(QFontDatabase::families().size());
    a.druckerSchriften = a.bildschirmSchriften;
    // Without a primary screen the width and height keep the values ProtokollAngaben starts with.
    if (const QScreen *schirm = QGuiApplication::primaryScreen()) {
        a.bildschirmBreite = schirm->size().width();
        a.bildschirmHoehe = schirm->size().height();
    }
    a.drucker = Printer().DeviceName();
    return a;
}

// The protocol in a window of its own, to read and to save as a text file.
void protokollZeigen(const QStringList &text)
{
    // The dialog lives on the stack and owns the text field, buttons and layout created with it as
    // parent.
    QDialog fenster(QApplication::activeWindow());
    fenster.setWindowTitle(QStringLiteral("Fehlerprotokoll"));
    auto *feld = new QPlainTextEdit(&fenster);
    feld->setReadOnly(true);
    feld->setLineWrapMode(QPlainTextEdit::NoWrap);
    feld->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    feld->setPlainText(text.join(u'\n'));
    auto *knoepfe = new QDialogButtonBox(&fenster);
    QPushButton *sichern = knoepfe->addButton(QStringLiteral("&Speichern..."), QDialogButtonBox::ActionRole);
    QPushButton *schliessen = knoepfe->addButton(QStringLiteral("&Schließen"), QDialogButtonBox::RejectRole);
    schliessen->setDefault(true);
    QObject::connect(schliessen, &QPushButton::clicked, &fenster, &QDialog::reject);
    // `text` is captured by copy, so the save button writes the same lines that are shown.
    QObject::connect(sichern, &QPushButton::clicked, &fenster, [&fenster, text] {
        const QString pfad = QFileDialog::getSaveFileName(&fenster, QStringLiteral("Fehlerprotokoll speichern"),
                                                          QStringLiteral("Fehlerprotokoll.txt"),
                                                          QStringLiteral("Text (*.txt)"));
        // An empty path means the save dialog was cancelled; nothing is written and no message
        // follows.
        if (pfad.isEmpty())
            return;
        // The file is written with CR LF line ends; a failed write is reported and the window
        // stays open.
        if (!platform::writeFileAtomic(pfad, platform::joinCrLf(text)))
            platform::MsgBox(QStringLiteral("Das Protokoll konnte nicht in der Datei »") + pfad
                                 + QStringLiteral("« gespeichert werden."),
                             platform::vbExclamation, QStringLiteral("Fehlerprotokoll"));
    });
    auto *anordnung = new QVBoxLayout(&fenster);
    anordnung->addWidget(feld);
    anordnung->addWidget(knoepfe);
    fenster.resize(720, 560);
    // Created just before exec, so the arrow shows only while the window is open.
    PfeilWaehrendBox pfeil;
    fenster.exec();
}

// The protocol on the printer; when the printer fails, it is shown in its window instead
// (or, unattended, told in a box), so it is never lost.
void protokollDrucken(const QStringList &text)
{
    Drucker &d = Printer();
    // The error may have struck in the middle of a print.
    d.KillDoc();
    // Clears an earlier error, so the check after EndDoc sees only errors from this print.
    d.FehlerLoeschen();
    d.AuftragBenennen(QStringLiteral("Fehlerprotokoll"));
    d.setSchrift(QStringLiteral("Courier New"), 10);
    for (const QString &zeile : text)
        d.Print(zeile);
    d.EndDoc();
    // Returns after a print with no error; only a failure goes on to another output.
    if (!d.Fehler())
        return;
    // The number is kept before FehlerLoeschen resets it, for the message text.
    const int nummer = d.Fehler();
    d.FehlerLoeschen();
    // Unattended runs report the failure in a message box and return without opening the protocol
    // window.
    if (platform::dialogsAuto()) {
        platform::MsgBox(QStringLiteral("Das Fehlerprotokoll konnte nicht gedruckt werden (") + FehlerText(nummer)
                             + QStringLiteral(")."),
                         platform::vbExclamation, QStringLiteral("Fehlerprotokoll"));
        return;
    }
    protokollZeigen(text);
}

} // namespace

// Builds a QMessageBox from the facade's flags and returns the answer code of the button pressed.
int MeldungsFensterZeigen(const QString &text, int flags, const QString &titel)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titel);
    box.setTextFormat(Qt::PlainText);
    box.setText(zeilen(text));
    // The bits under 0x70 pick the icon; any value not listed gives no icon.
    switch (flags & 0x70) {
    case platform::vbCritical: box.setIcon(QMessageBox::Critical); break;
    case platform::vbQuestion: box.setIcon(QMessageBox::Question); break;
    case platform::vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case platform::vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Knopf {
        const char16_t *text;
        int antwort;
        QMessageBox::ButtonRole rolle;
    };
    // One button set per value of the low three flag bits, in order 0 to 5, each button with its
    // answer code and Qt role.
    static const std::vector<Knopf> arten[6] = {
        {{u"OK", platform::vbOK, QMessageBox::AcceptRole}},
        {{u"OK", platform::vbOK, QMessageBox::AcceptRole}, {u"Abbrechen", platform::vbCancel, QMessageBox::RejectRole}},
        {{u"&Abbrechen", platform::vbAbort, QMessageBox::DestructiveRole},
         {u"&Wiederholen", platform::vbRetry, QMessageBox::AcceptRole},
         {u"&Ignorieren", platform::vbIgnore, QMessageBox::ActionRole}},
        {{u"&Ja", platform::vbYes, QMessageBox::YesRole}, {u"&Nein", platform::vbNo, QMessageBox::NoRole},
         {u"Abbrechen", platform::vbCancel, QMessageBox::RejectRole}},
        {{u"&Ja", platform::vbYes, QMessageBox::YesRole}, {u"&Nein", platform::vbNo, QMessageBox::NoRole}},
        {{u"&Wiederholen", platform::vbRetry, QMessageBox::AcceptRole},
         {u"Abbrechen", platform::vbCancel, QMessageBox::RejectRole}},
    };
    // Values 6 and 7 have no set and fall back to set 0, a single OK.
    const int art = (flags & 7) <= 5 ? (flags & 7) : 0;
    const std::vector<Knopf> &knoepfe = arten[art];
    std::vector<std::pair<QAbstractButton *, int>> antworten;
    QAbstractButton *abbruch = nullptr;
    for (const Knopf &k : knoepfe) {
        QPushButton *b = box.addButton(QString::fromUtf16(k.text), k.rolle);
        antworten.emplace_back(b, k.antwort);
        // Escape goes to the Abbrechen button, or in a one-button set to that button, so closing
        // the box answers like it.
        if (k.antwort == platform::vbCancel || knoepfe.size() == 1)
            abbruch = b;
    }
    // Two flag bits give the default button's position; a position past the set, such as 2 in a
    // two-button set, falls back to the first button.
    size_t vorgabe = size_t((flags >> 8) & 3);
    if (vorgabe >= knoepfe.size())
        vorgabe = 0;
    box.setDefaultButton(static_cast<QPushButton *>(antworten[vorgabe].first));
    if (abbruch)
        box.setEscapeButton(abbruch);
    // The system-modal flag blocks the whole application and keeps the box above other windows.
    if (flags & platform::vbSystemModal) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    // The Help button shows the box's help topic and leaves the box open.
    if (flags & vbMsgBoxHelpButton) {
        QPushButton *hilfe = box.addButton(QStringLiteral("&Hilfe"), QMessageBox::HelpRole);
        // Dropping the button's existing connections keeps the box from treating the click as an
        // answer.
        hilfe->disconnect();
        QObject::connect(hilfe, &QPushButton::clicked, &box, [] {
            const MeldungsHilfe h = AktuelleMeldungsHilfe();
            if (!h.datei.isEmpty())
                HilfeZeigen(h.datei, h.thema);
        });
    }
    // As wide as its caption needs: the box sizes itself to its layout's minimum width, and
    // of its caption it counts too little for the window manager's buttons.
    if (auto *raster = qobject_cast<QGridLayout *>(box.layout())) {
        const QMargins rand = raster->contentsMargins();
        // The spacer spans every column of a new last row, so the layout's minimum width reaches
        // the caption's width from TitelBreite, less the layout margins.
        raster->addItem(new QSpacerItem(TitelBreite(&box) - rand.left() - rand.right(), 0), raster->rowCount(), 0, 1,
                        raster->columnCount());
    }
    // Created just before exec, so the arrow shows only while the box is open.
    PfeilWaehrendBox pfeil;
    box.exec();
    // The Help button is not in `antworten`, so only answer buttons are matched here.
    const QAbstractButton *gedrueckt = box.clickedButton();
    for (const auto &[knopf, antwort] : antworten) {
        if (knopf == gedrueckt)
            return antwort;
    }
    // Closed without a button: the cancel button where there is one.
    for (const Knopf &k : knoepfe) {
        if (k.antwort == platform::vbCancel)
            return platform::vbCancel;
    }
    // A box closed without any button in a set with no cancel answer gets the facade's default
    // answer for these flags.
    return platform::defaultAnswer(flags);
}

// Returns the typed text, or a null QString when the dialog is not accepted.
QString EingabeFensterZeigen(const QString &frage, const QString &titel, const QString &vorschlag)
{
    // A fixed dialog frame, as wide as its caption needs.
    QInputDialog dialog(QApplication::activeWindow(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
                                                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                                          | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(titel);
    dialog.setLabelText(zeilen(frage));
    dialog.setTextValue(vorschlag);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    // A box with a help topic offers it by its Help button and by F1; the box stays open.
    const MeldungsHilfe hilfe = AktuelleMeldungsHilfe();
    if (!hilfe.datei.isEmpty()) {
        const auto zeigen = [hilfe] { HilfeZeigen(hilfe.datei, hilfe.thema); };
        // When the button box is not found, only F1 opens the help.
        if (auto *knoepfe = dialog.findChild<QDialogButtonBox *>()) {
            QPushButton *knopf = knoepfe->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
            knopf->setObjectName(QStringLiteral("Hilfe"));
            // Not auto-default, so Enter still presses OK and not Help.
            knopf->setAutoDefault(false);
            QObject::connect(knopf, &QPushButton::clicked, &dialog, zeigen);
        }
        // The shortcut belongs to the dialog and is deleted with it.
        auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), &dialog);
        QObject::connect(f1, &QShortcut::activated, &dialog, zeigen);
    }
    PfeilWaehrendBox pfeil;
    // A cancelled or closed dialog returns a null QString.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QString antwort = dialog.textValue();
    // An accepted empty entry returns an empty, non-null string, so callers can tell it apart from
    // cancel.
    return antwort.isNull() ? QStringLiteral("") : antwort;
}

// An empty function is ignored; any other is stored and, if setup has run already, also run at
// once.
void FensterDienstAnmelden(std::function<void()> einrichten)
{
    if (!einrichten)
        return;
    if (eingerichtet())
        einrichten();
    // Stored even when run at once, so the list holds every registered service.
    angemeldet().push_back(std::move(einrichten));
}

// Expected once, after the QApplication exists, since the Qt texts and handlers it installs need
// one.
void FensterDiensteEinrichten()
{
    QtTexteDeutsch();
    KombifelderEinrichten();
    // Unattended runs keep the facade's own message and input handlers; only interactive runs get
    // the window boxes.
    if (!platform::dialogsAuto()) {
        platform::setMsgBoxHandler(MeldungsFensterZeigen);
        platform::setInputBoxHandler(EingabeFensterZeigen);
    }
    // Error protocols go to protokollDrucken in both modes; that function decides between the
    // window and a message box.
    setProtokollAusgabe(protokollDrucken);
    platform::setMousePointerHandler(mauszeiger);
    platform::KlangSpielerInstallieren();
    platform::OeffnerInstallieren();
    FensterWacheEinrichten();
    setProtokollAngabenQuelle(protokollAngaben);
    FesteRahmenEinrichten();
    BeschriftungenNurText();
    // Set before the queued services run, so a service registered while they run is started at
    // once.
    eingerichtet() = true;
    for (const auto &einrichten : angemeldet())
        einrichten();
}
