// The events of the edit pane: hints on getting the focus, "Bereit" and the take-over on
// leaving, Enter as field advance, the take-over while typing, the two date labels and the
// date field with the month sheet, and the keys of the message field.
#include "base/clock.h"
#include "base/dialog.h"
#include "base/gui/texteinfuegen.h"
#include "base/klang.h"
#include "base/programm.h"
#include "base/text.h"
#include "entry/gui/hauptfenster.h"
#include "entry/listenbefehle.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// The message field counts a line break as two characters, as the stored "°°" does.
int meldungsLaenge(const QString &text)
{
    return int(text.size() + text.count(u'\n'));
}

const int MeldungMax = 1024;

bool nurStrg(const QKeyEvent *e)
{
    return (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

void Main::feldereignisseEinrichten()
{
    for (QComboBox *k : {SKVon, SKBis, SKFilter, SKZyklus, SKAdresse}) {
        k->installEventFilter(this);
        // Typing takes the field over without rewriting it, so the caret stays where it is.
        connect(k->lineEdit(), &QLineEdit::textEdited, this, [this, k] {
            if (m_fuellen || m_abbau)
                return;
            if (k == SKBis) {
                // Codes of "melden bis" show in upper case at once.
                QLineEdit *feld = SKBis->lineEdit();
                const QString gross = GrossText(feld->text());
                if (gross != feld->text()) {
                    const int caret = feld->cursorPosition();
                    m_fuellen = true;
                    feld->setText(gross);
                    feld->setCursorPosition(caret);
                    m_fuellen = false;
                }
            }
            FeldGeaendert(0);
        });
        connect(k, &QComboBox::activated, this, [this, k] {
            if (m_fuellen || m_abbau)
                return;
            // Leaving the box also reports an item when the text names one: that is no choice
            // as long as nothing was changed.
            if (!m_bearbeitet && k->currentText() == gefuellterText(k))
                return;
            FeldGeaendert(1);
        });
    }
    STDatum->installEventFilter(this);
    connect(STDatum, &QLineEdit::textEdited, this, [this] {
        if (m_fuellen)
            return;
        m_bearbeitet = true;
        m_datumBearbeitet = true;
    });
    STMeldung->installEventFilter(this);
    // Tab leaves the message as it leaves every other field.
    STMeldung->setTabChangesFocus(true);
    connect(STMeldung, &QPlainTextEdit::textChanged, this, [this] {
        if (m_fuellen || m_abbau)
            return;
        const QString text = STMeldung->toPlainText();
        if (meldungsLaenge(text) > MeldungMax) {
            // The field takes at most 1024 characters: the typed surplus goes.
            QString gekuerzt = text;
            while (meldungsLaenge(gekuerzt) > MeldungMax)
                gekuerzt.chop(1);
            m_fuellen = true;
            STMeldung->setPlainText(gekuerzt);
            STMeldung->moveCursor(QTextCursor::End);
            m_fuellen = false;
        }
        FeldGeaendert(0);
    });
    for (QLabel *l : {SBVon, SBBis}) {
        l->installEventFilter(this);
        l->setCursor(Qt::PointingHandCursor);
    }
    connect(ListeAnzeige, &QAbstractItemView::doubleClicked, this, [this] { mnuTerminVorschauen_Click(); });
    connect(bezZoomMeldung, &QToolButton::clicked, this, [this] { bezZoomMeldung_Click(); });
}

QString Main::gefuellterText(QComboBox *feld) const
{
    const Termineingaben e = TermineingabenAusZeile(m_tabelle->zeile(m_tabelle->aktuell()));
    if (feld == SKVon)
        return e.von;
    if (feld == SKBis)
        return e.bis;
    if (feld == SKFilter)
        return e.filter;
    if (feld == SKZyklus)
        return e.zyklus;
    return e.adresse;
}

bool Main::eventFilter(QObject *objekt, QEvent *e)
{
    if (m_abbau)
        return false;
    auto *feld = qobject_cast<QWidget *>(objekt);
    const bool kombi = objekt == SKVon || objekt == SKBis || objekt == SKFilter || objekt == SKZyklus
                       || objekt == SKAdresse;
    const bool eingabe = kombi || objekt == STDatum || objekt == STMeldung;
    if (!feld)
        return QMainWindow::eventFilter(objekt, e);

    switch (e->type()) {
    case QEvent::FocusIn:
        if (eingabe)
            return feldFokusErhalten(feld);
        break;
    case QEvent::FocusOut: {
        // A box or a popup taking the focus is no leaving of the field.
        const auto grund = static_cast<QFocusEvent *>(e)->reason();
        if (eingabe && grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            feldVerlassen(feld);
        break;
    }
    case QEvent::ShortcutOverride: {
        // The shortcuts of the window's commands win over the editing keys of the fields
        // (Ctrl+Z is the entry's undo, Ctrl+K copies the entry).
        if (!eingabe)
            break;
        auto *k = static_cast<QKeyEvent *>(e);
        const QKeySequence taste(k->keyCombination());
        const QList<QAction *> aktionen = findChildren<QAction *>();
        for (QAction *a : aktionen) {
            if (a->isEnabled() && a->shortcuts().contains(taste)) {
                e->ignore();
                return true;
            }
        }
        break;
    }
    case QEvent::KeyPress:
        if (eingabe)
            return tasteGedrueckt(feld, static_cast<QKeyEvent *>(e));
        break;
    case QEvent::MouseButtonDblClick:
        if (objekt == STDatum && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
            STDatum_DblClick();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto *m = static_cast<QMouseEvent *>(e);
        if ((objekt == SBVon || objekt == SBBis) && m->button() == Qt::LeftButton
            && feld->rect().contains(m->position().toPoint())) {
            if (objekt == SBVon)
                SBVon_Click();
            else
                SBBis_Click();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(objekt, e);
}

bool Main::feldFokusErhalten(QWidget *feld)
{
    QString hinweis;
    if (feld == SKVon)
        hinweis = QStringLiteral("Wie früh soll die Meldung ausgegeben werden?");
    else if (feld == SKBis)
        hinweis = QStringLiteral("Wie lange soll die Meldung ausgegeben werden?");
    else if (feld == SKFilter)
        hinweis = QStringLiteral("Legen Sie einen Termin-Ausgabe-Filter fest.");
    else if (feld == SKZyklus)
        hinweis = QStringLiteral("Soll der Termin nach Ablauf zyklisch wiederholt werden?");
    else if (feld == SKAdresse)
        hinweis = QStringLiteral("Auf welchen Stationen soll der Termin ausgegeben werden?");
    else if (feld == STDatum)
        hinweis = QStringLiteral("Wann ist der Termin? Doppelklick aktiviert das Kalenderblatt.");
    else
        hinweis = QStringLiteral("Wie lautet die Meldung?");
    if (feld != STMeldung && NurLesen()) {
        StatusSetzen(hinweis);
        ListeAnzeige->setFocus(Qt::OtherFocusReason);
        return true;
    }
    StatusSetzen(hinweis);
    if (feld == STDatum)
        STDatum->selectAll();
    return false;
}

void Main::feldVerlassen(QWidget *feld)
{
    if (feld == STDatum) {
        STDatum_LostFocus();
        return;
    }
    StatusSetzen(QStringLiteral("Bereit"));
    // The stored form of the field (codes in upper case, "-" for empty, the addressee
    // capitalised) shows once the user is done with it.
    if (feld != STMeldung && m_bearbeitet)
        FeldGeaendert(1);
}

bool Main::tasteGedrueckt(QWidget *feld, QKeyEvent *e)
{
    if (feld == STMeldung) {
        if (e->key() == Qt::Key_F2 && nurStrg(e)) {
            bezZoomMeldung_Click();
            return true;
        }
        if (e->key() == Qt::Key_T && nurStrg(e)) {
            if (!NurLesen() && !STMeldung->isReadOnly())
                meldungEinfuegen(Trennlinie());
            return true;
        }
        return false;
    }
    // Enter moves on to the next field, as Tab does.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        auto *kombi = qobject_cast<QComboBox *>(feld);
        if (kombi && kombi->view() && kombi->view()->isVisible())
            return false;
        focusNextPrevChild(true);
        return true;
    }
    return false;
}

void Main::meldungEinfuegen(const QString &text)
{
    TextEinfuegen(STMeldung, text);
    FeldGeaendert(0);
}

void Main::STDatum_LostFocus()
{
    StatusSetzen(QStringLiteral("Bereit"));
    // A field the user did not touch shows the stored date: nothing to check or take over.
    if (!m_datumBearbeitet)
        return;
    datumsfeldSicherstellen();
}

QString Main::datumNachFeldregel(const QString &text, bool *gueltig)
{
    QString normal;
    const bool ok = DatumsfeldPruefen(text, &normal);
    if (!ok) {
        KlangAusgeben(QStringLiteral("#SystemExclamation"));
        platform::MsgBox(DatumsfeldFehlerText(text), platform::vbExclamation | platform::vbOKOnly, QString());
        normal = platform::dateText(platform::today());
    }
    if (gueltig)
        *gueltig = ok;
    return normal;
}

bool Main::datumsfeldSicherstellen()
{
    bool gueltig = false;
    const QString normal = datumNachFeldregel(STDatum->text(), &gueltig);
    if (STDatum->text() != normal) {
        m_fuellen = true;
        STDatum->setText(normal);
        m_fuellen = false;
    }
    m_datumBearbeitet = false;
    if (m_bearbeitet || !gueltig)
        FeldGeaendert(0);
    return gueltig;
}

void Main::STDatum_DblClick()
{
    if (NurLesen() || !dialoge.datumswahl)
        return;
    const QString titel = QStringLiteral("Wählen Sie ein Datum für den Termin");
    StatusSetzen(titel);
    const QString gewaehlt = dialoge.datumswahl(this, titel, STDatum->text(), STDatum->text());
    const QDate d = platform::toDate(gewaehlt);
    if (d.isValid()) {
        m_fuellen = true;
        STDatum->setText(platform::dateText(d));
        m_fuellen = false;
    }
    m_datumBearbeitet = false;
    FeldGeaendert(1);
    STMeldung->setFocus(Qt::OtherFocusReason);
}

void Main::SBVon_Click()
{
    meldeDatumWahl(SBVon);
}

void Main::SBBis_Click()
{
    meldeDatumWahl(SBBis);
}

void Main::meldeDatumWahl(QLabel *bezeichnung)
{
    // Nothing of the pane can be stored in read-only mode.
    if (NurLesen() || !dialoge.datumswahl)
        return;
    const bool von = bezeichnung == SBVon;
    QComboBox *ziel = von ? SKVon : SKBis;
    // The difference needs a date in the date field.
    if (!platform::toDate(STDatum->text()).isValid()) {
        datumsfeldSicherstellen();
        Zeit_Timer();
    }
    const QString gewaehlt = dialoge.datumswahl(this, von ? QStringLiteral("Termin melden ab?")
                                                          : QStringLiteral("Termin melden bis?"),
                                                bezeichnung->text(), QString());
    const QDate termin = platform::toDate(STDatum->text());
    const QDate tag = platform::toDate(gewaehlt);
    if (termin.isValid() && tag.isValid()) {
        const qint64 d = termin.daysTo(tag);
        if (von ? d > 0 : d < 0) {
            KlangAusgeben(QStringLiteral("#SystemExclamation"));
            platform::MsgBox(von ? QStringLiteral("Bitte wählen Sie einen Tag, der vor dem Termin liegt.")
                                 : QStringLiteral("Bitte wählen Sie einen Tag, der nach dem Termin liegt."),
                             platform::vbInformation | platform::vbOKOnly,
                             von ? QStringLiteral("Termin melden ab") : QStringLiteral("Termin melden bis"));
        } else {
            m_fuellen = true;
            ziel->setEditText(AbstandAusTagen(d));
            m_fuellen = false;
            FeldGeaendert(1);
        }
    }
    ziel->setFocus(Qt::OtherFocusReason);
}

void Main::TabAnFokus()
{
    QWidget *feld = QApplication::focusWidget();
    if (!feld || !isAncestorOf(feld))
        return;
    if (feld == STDatum || feld == STMeldung || qobject_cast<QComboBox *>(feld)) {
        // Leaving the field by Tab runs its rules (date check, stored form) first.
        focusNextPrevChild(true);
        if (QApplication::focusWidget() == feld)
            feldVerlassen(feld);
    }
}
