// Every window and dialog of the four programs, opened the way the user opens it, at its
// default size and with long but valid contents (the widest distance text of the edit pane,
// a note and an archived message of 222 characters, a long place name, the widest day text
// of the status bars): each label, button, tab and status panel shows its whole text, no two
// visible controls share an Alt letter, a tab
// row needs no scroll arrows, a list in columns shows each character in its cell, the
// formula list shows its lines whole as far as the screen allows and scrolls to the end of
// the longest, what Qt draws itself is German, and no window is larger than a 1280 x 1024
// screen.
#include "base/clock.h"
#include "base/codec.h"
#include "base/datumstexte.h"
#include "base/dialog.h"
#include "base/gui/hilfefenster.h"
#include "base/gui/meldungen.h"
#include "base/gui/setupspezial.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/programm.h"
#include "companions/memo/gui/memofenster.h"
#include "companions/online/gui/onlinefenster.h"
#include "dialogs/formelassistent.h"
#include "dialogs/gui/formelassistent.h"
#include "dialogs/gui/monatsblatt.h"
#include "dialogs/gui/setup.h"
#include "entry/gui/hauptfenster.h"
#include "entry/gui/titel.h"
#include "kuerzel.h"
#include "output/ausgabestart.h"
#include "output/gui/ausgabefenster.h"
#include "printing/druckliste.h"
#include "printing/gui/drucken.h"
#include "rules/einzug.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <cmath>
#include <functional>
#include <limits>

namespace
{

// The screen size that no window's frame may exceed; allesPruefen compares each window's frame
// geometry with it.
const QSize kSchirm(1280, 1024);

// Qt's own English texts that a German window must not show.
const QStringList kEnglisch{QStringLiteral("Cancel"),
                            QStringLiteral("&Cancel"),
                            QStringLiteral("Open"),
                            QStringLiteral("&Open"),
                            QStringLiteral("Save"),
                            QStringLiteral("&Save"),
                            QStringLiteral("Yes"),
                            QStringLiteral("&Yes"),
                            QStringLiteral("No"),
                            QStringLiteral("&No"),
                            QStringLiteral("Close"),
                            QStringLiteral("&Close"),
                            QStringLiteral("Apply"),
                            QStringLiteral("&Apply"),
                            QStringLiteral("Help"),
                            QStringLiteral("&Help"),
                            QStringLiteral("Abort"),
                            QStringLiteral("Retry"),
                            QStringLiteral("Ignore"),
                            QStringLiteral("Discard"),
                            QStringLiteral("Look in:"),
                            QStringLiteral("File &name:"),
                            QStringLiteral("File name:"),
                            QStringLiteral("Files of type:"),
                            QStringLiteral("Back"),
                            QStringLiteral("Forward"),
                            QStringLiteral("Parent Directory"),
                            QStringLiteral("Create New Folder"),
                            QStringLiteral("List View"),
                            QStringLiteral("Detail View"),
                            QStringLiteral("&Undo"),
                            QStringLiteral("&Redo"),
                            QStringLiteral("Cu&t"),
                            QStringLiteral("&Copy"),
                            QStringLiteral("&Paste"),
                            QStringLiteral("Delete"),
                            QStringLiteral("Select All"),
                            QStringLiteral("Show Details..."),
                            QStringLiteral("Hide Details...")};

// The text as drawn: one "&" before a character marks the shortcut and is not shown.
QString ohneKuerzel(const QString &text)
{
    // Each "&" that is followed by a character is dropped and the next character is kept
    // unchanged. So "Sp&eichern" gives "Speichern", "a&&b" gives "a&b", and a trailing "&" stays.
    QString t;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        t += text[i];
    }
    return t;
}

// Names a widget in fault messages as its class plus its object name. A label without an object
// name is named by the first 40 characters of its text instead.
QString name(const QWidget *w)
{
    const auto *l = qobject_cast<const QLabel *>(w);
    const QString n = w->objectName().isEmpty() && l ? l->text().left(40) : w->objectName();
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), n);
}

// What one window shows that does not fit or is not German.
class Pruefung
{
  public:
    // Collects the faults of one window in fehler; m_gemeldet keeps each message to one entry
    // however often it is found.
    explicit Pruefung(QWidget *fenster) : m_fenster(fenster) {}

    QStringList fehler;
    // Object names of the widgets that may cut their text: they give way to the others.
    QStringList gibtNach;

    // Checks the window's size first, then each page of its tab widgets, then the context menu of
    // its first line edit.
    void allesPruefen()
    {
        // What the window shows once its pending layout requests are done.
        QCoreApplication::processEvents();
        // The frame geometry includes the frame and title bar, not only the client area.
        const QSize groesse = m_fenster->frameGeometry().size();
        if (groesse.width() > kSchirm.width() || groesse.height() > kSchirm.height())
            fehler << QStringLiteral("Fenster %1 x %2 größer als der Bildschirm")
                          .arg(groesse.width())
                          .arg(groesse.height());
        // Every page of every tab control, each shown in turn.
        const QList<QTabWidget *> reiter = m_fenster->findChildren<QTabWidget *>();
        // The current page of each tab widget is saved here and restored after all pages were
        // checked, so the window is left on the pages it showed.
        QList<int> vorher;
        for (QTabWidget *t : reiter)
            vorher << t->currentIndex();
        // The pages shown now are checked first, then each other page of every tab widget that is
        // visible when its turn comes.
        sichtbarePruefen();
        for (QTabWidget *t : reiter) {
            for (int i = 0; i < t->count(); ++i) {
                if (i == t->currentIndex() || !t->isVisible())
                    continue;
                t->setCurrentIndex(i);
                QCoreApplication::processEvents();
                sichtbarePruefen();
            }
        }
        for (int i = 0; i < reiter.size(); ++i)
            reiter[i]->setCurrentIndex(vorher[i]);
        // The context menu of a text field.
        if (QLineEdit *feld = m_fenster->findChild<QLineEdit *>()) {
            // The menu is created and deleted without being shown. Each action text is checked
            // only up to its tab, which separates the shortcut text.
            std::unique_ptr<QMenu> menue(feld->createStandardContextMenu());
            for (const QAction *a : menue->actions())
                deutsch(a->text().section(u'\t', 0, 0), QStringLiteral("Kontextmenü eines Textfelds"));
        }
    }

  private:
    QWidget *m_fenster;
    QSet<QString> m_gemeldet;

    // Adds a message only the first time, even when several tab pages or passes find the same
    // fault.
    void melden(const QString &text)
    {
        if (!m_gemeldet.contains(text)) {
            m_gemeldet.insert(text);
            fehler << text;
        }
    }

    // Compares the whole text with kEnglisch, so only an exact match is reported; an English word
    // inside a longer text is not.
    void deutsch(const QString &text, const QString &wo)
    {
        if (kEnglisch.contains(text))
            melden(QStringLiteral("%1 zeigt Qts englischen Text \"%2\"").arg(wo, text));
    }

    // Reports when the needed size exceeds the available size in either dimension. Callers pass 0
    // for a dimension they do not check, for example the height of a button.
    void passt(const QWidget *w, const QString &text, const QSize &noetig, const QSize &platz)
    {
        if (noetig.width() > platz.width() || noetig.height() > platz.height())
            melden(QStringLiteral("%1 zeigt \"%2\" nicht ganz: braucht %3 x %4, hat %5 x %6")
                       .arg(name(w), text.left(80))
                       .arg(noetig.width())
                       .arg(noetig.height())
                       .arg(platz.width())
                       .arg(platz.height()));
    }

    // Only visible widgets whose top-level window is this one are checked. Widgets of other
    // windows, such as popups or own dialogs, are checked when those windows are.
    void sichtbarePruefen()
    {
        for (QWidget *w : m_fenster->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->window() != m_fenster)
                continue;
            // Each widget gets at most one of the four text checks, chosen by its type. The
            // column-list, status-bar and drop-down checks below apply independently of that
            // choice.
            if (auto *l = qobject_cast<QLabel *>(w))
                bezeichnung(l);
            else if (auto *k = qobject_cast<QAbstractButton *>(w))
                knopf(k);
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                rahmen(g);
            else if (auto *t = qobject_cast<QTabBar *>(w))
                reiterleiste(t);
            // Only a list view that wraps its items lays them out in cells; ordinary lists are
            // skipped.
            if (auto *v = qobject_cast<QListView *>(w); v && v->isWrapping())
                spaltenliste(v);
            if (auto *s = qobject_cast<QStatusBar *>(w))
                statusleiste(s);
            // A combo box gets the popup check only when it holds more items than maxVisibleItems.
            if (auto *k = qobject_cast<QComboBox *>(w); k && k->count() > k->maxVisibleItems())
                aufklappliste(k);
        }
        // Each set of duplicate Alt letters that testsupport::duplicateMnemonics finds among the
        // window's controls is reported.
        for (const QString &d : testsupport::duplicateMnemonics(m_fenster))
            melden(QStringLiteral("Tastenkürzel doppelt: ") + d);
    }

    // A long drop-down list opens with a bounded number of rows and a scroll bar.
    void aufklappliste(QComboBox *k)
    {
        // The popup is opened only to measure it. Its rows are the popup window's height divided
        // by the first row's height, for example 330 / 22 gives 15. More rows than
        // maxVisibleItems, or no visible vertical scroll bar, is reported.
        k->showPopup();
        const QAbstractItemView *v = k->view();
        const int hoehe = v->window()->height();
        const int zeilen = hoehe / qMax(1, v->sizeHintForRow(0));
        const bool rollbalken = v->verticalScrollBar()->isVisible();
        k->hidePopup();
        if (zeilen > k->maxVisibleItems() || !rollbalken)
            melden(QStringLiteral("%1: Liste von %2 Einträgen %3 Punkte hoch (%4 Zeilen), %5 Rollbalken")
                       .arg(name(k))
                       .arg(k->count())
                       .arg(hoehe)
                       .arg(zeilen)
                       .arg(rollbalken ? QStringLiteral("mit") : QStringLiteral("ohne")));
    }

    // No panel of a status bar covers another.
    void statusleiste(const QStatusBar *s)
    {
        // Only visible direct children of the status bar count as panels. Each pair is compared
        // once, so n panels give n(n-1)/2 checks.
        QList<QWidget *> felder;
        for (QWidget *w : s->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisible())
                felder << w;
        }
        for (int i = 0; i < felder.size(); ++i) {
            for (int j = i + 1; j < felder.size(); ++j) {
                if (felder[i]->geometry().intersects(felder[j]->geometry()))
                    melden(QStringLiteral("%1 und %2 überdecken einander in der Statuszeile")
                               .arg(name(felder[i]), name(felder[j])));
            }
        }
    }

    // Empty labels and labels named in gibtNach are skipped. The available space is the contents
    // rect less the margin on every side.
    void bezeichnung(const QLabel *l)
    {
        const QString text = l->text();
        if (text.isEmpty() || gibtNach.contains(l->objectName()))
            return;
        deutsch(text, name(l));
        const int rand = l->margin();
        QRect platz = l->contentsRect().adjusted(rand, rand, -rand, -rand);
        // For a wrapping label only the height matters: the height it needs at its current width
        // is compared with the height it has.
        if (l->wordWrap()) {
            passt(l, text, QSize(0, l->heightForWidth(l->width())), QSize(0, l->height()));
            return;
        }
        // Rich text, set explicitly or detected by mightBeRichText, is measured by laying it out
        // in a QTextDocument with the label's font and no document margin.
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument dok;
            dok.setDefaultFont(l->font());
            dok.setDocumentMargin(0);
            dok.setHtml(text);
            passt(l, text, dok.size().toSize(), platz.size());
            return;
        }
        // A framed label keeps half an "x" free on the side of its text.
        if (l->indent() < 0 && l->frameWidth() > 0)
            platz.setWidth(platz.width() - l->fontMetrics().horizontalAdvance(u'x') / 2);
        else if (l->indent() > 0)
            platz.setWidth(platz.width() - l->indent());
        // With a buddy, "&" marks a shortcut and is not drawn, so TextShowMnemonic leaves it out
        // of the measure. Without a buddy the "&" is measured as a character.
        const int kuerzel = l->buddy() ? int(Qt::TextShowMnemonic) : 0;
        // The bounding rect is taken in an area of 2^20 points each way, so nothing wraps or clips
        // and the size is the text's natural extent.
        const QSize noetig =
            l->fontMetrics()
                .boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::TextExpandTabs | kuerzel, text)
                .size();
        passt(l, text, QSize(noetig.width(), noetig.height()), platz.size());
    }

    // A tool button's tooltip is also checked for English text. The room for the text is the
    // contents sub-rectangle the style gives for that kind of button.
    void knopf(const QAbstractButton *k)
    {
        if (auto *t = qobject_cast<const QToolButton *>(k))
            deutsch(t->toolTip(), name(k));
        const QString text = k->text();
        if (text.isEmpty())
            return;
        deutsch(text, name(k));
        // The style option is filled from the button itself, so the style reckons with its real
        // state, font and icon.
        QStyleOptionButton o;
        o.initFrom(k);
        o.text = text;
        o.icon = k->icon();
        o.iconSize = k->iconSize();
        QRect platz;
        if (auto *p = qobject_cast<const QPushButton *>(k)) {
            // AutoDefaultButton is set as the button has it, because the style may give such a
            // button different contents bounds.
            if (p->autoDefault() || p->isDefault())
                o.features |= QStyleOptionButton::AutoDefaultButton;
            platz = k->style()->subElementRect(QStyle::SE_PushButtonContents, &o, k);
            // An icon takes its width plus 4 points from the room for the text.
            if (!k->icon().isNull())
                platz.setWidth(platz.width() - k->iconSize().width() - 4);
        } else if (qobject_cast<const QCheckBox *>(k)) {
            platz = k->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, k);
        } else if (qobject_cast<const QRadioButton *>(k)) {
            platz = k->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, k);
        } else if (auto *t = qobject_cast<const QToolButton *>(k)) {
            // Icon-only tool buttons show no text, so there is nothing to measure. Other tool
            // buttons get their rect less 2 points on each side.
            if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())
                return;
            platz = k->rect().adjusted(2, 2, -2, -2);
        } else {
            return;
        }
        // Only widths are compared: the drawn text, without its "&", against the width of the
        // contents.
        passt(k, text, QSize(k->fontMetrics().horizontalAdvance(ohneKuerzel(text)), 0), QSize(platz.width(), 0));
    }

    // A group box title must fit within the box's whole width; no frame or indent is subtracted.
    void rahmen(const QGroupBox *g)
    {
        const QString text = g->title();
        if (text.isEmpty())
            return;
        deutsch(text, name(g));
        passt(g, text, QSize(g->fontMetrics().horizontalAdvance(ohneKuerzel(text)), 0), QSize(g->width(), 0));
    }

    // A tab bar that cannot fit its tabs shows scroll arrows as QToolButton children, so any
    // visible one is a fault. Each tab must also lie inside the bar and be as wide as its text
    // plus the style's horizontal tab spacing.
    void reiterleiste(const QTabBar *t)
    {
        for (const QToolButton *pfeil : t->findChildren<QToolButton *>()) {
            if (pfeil->isVisible())
                melden(QStringLiteral("%1 braucht Pfeile zum Blättern").arg(name(t)));
        }
        const int abstand = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
        for (int i = 0; i < t->count(); ++i) {
            const QString text = t->tabText(i);
            deutsch(text, name(t));
            const QRect r = t->tabRect(i);
            if (r.left() < 0 || r.right() >= t->width())
                melden(QStringLiteral("%1: Reiter \"%2\" liegt außerhalb der Leiste").arg(name(t), text));
            passt(t, text, QSize(t->fontMetrics().horizontalAdvance(ohneKuerzel(text)) + abstand, 0),
                  QSize(r.width(), 0));
        }
    }

    // A list in columns shows each entry whole in its cell.
    void spaltenliste(const QListView *v)
    {
        // The margin is twice the focus frame margin plus one, once for each side. Each row's text
        // in column 0, plus that margin, must fit its cell's visual rect. A view without a model
        // checks nothing.
        const int rand = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        const QAbstractItemModel *m = v->model();
        for (int i = 0; m && i < m->rowCount(); ++i) {
            const QModelIndex index = m->index(i, 0);
            const QString text = index.data().toString();
            passt(v, text, QSize(v->fontMetrics().horizontalAdvance(text) + rand, 0),
                  QSize(v->visualRect(index).width(), 0));
        }
    }
};

// Every description of the formula list begins at the first stop, and the list scrolls to
// the end of its longest line; the TABs stand at the list's stops.
void formelListePruefen(QWidget *fenster, QStringList &fehler)
{
    // Needs a FormelAssistent containing a QListWidget named "Liste"; without either, one fault is
    // recorded and nothing else is checked.
    auto *assistent = qobject_cast<FormelAssistent *>(fenster);
    auto *liste = fenster->findChild<QListWidget *>(QStringLiteral("Liste"));
    if (!assistent || !liste) {
        fehler << QStringLiteral("keine Formel-Liste");
        return;
    }
    const QFontMetrics fm = liste->fontMetrics();
    QTextOption to(Qt::AlignLeft);
    to.setWrapMode(QTextOption::NoWrap);
    QList<QTextOption::Tab> stopps;
    // Tabstopps() are in dialog units, each a quarter of the average character width. For example,
    // 120 units at an average width of 7 give a stop at 210 points.
    for (int dlu : assistent->Tabstopps())
        stopps << QTextOption::Tab(dlu * fm.averageCharWidth() / 4.0, QTextOption::LeftTab);
    to.setTabs(stopps);
    // The text is taken to start at the focus frame margin plus 3 points from the list's edge.
    // This offset is added to each line's width to give where the line ends.
    const int links = liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1 + 2;
    int breiteste = 0;
    QString zeile;
    for (int i = 0; i < liste->count(); ++i) {
        const QString text = liste->item(i)->text();
        // Each entry is laid out alone on a single very wide line, so naturalTextWidth is its
        // unwrapped width including the jumps to the tab stops.
        QTextLayout layout(text, liste->font());
        layout.setTextOption(to);
        layout.beginLayout();
        QTextLine l = layout.createLine();
        l.setLineWidth(std::numeric_limits<int>::max() / 4);
        layout.endLayout();
        const int ende = links + int(std::ceil(l.naturalTextWidth()));
        // The furthest-reaching line and its end are kept for the scroll checks below; on a tie
        // the earlier line stays.
        if (ende > breiteste) {
            breiteste = ende;
            zeile = text;
        }
        // Lines without a tab have no description and are not checked. cursorToX(tab + 1) is where
        // the first character after the tab starts, which must be within half a point of the first
        // stop.
        const qsizetype tab = text.indexOf(u'\t');
        if (tab >= 0 && std::abs(l.cursorToX(int(tab) + 1) - stopps.first().position) > 0.5)
            fehler << QStringLiteral("Beschreibung von \"%1\" beginnt bei %2 statt am ersten Tabstopp %3")
                          .arg(text.left(tab))
                          .arg(l.cursorToX(int(tab) + 1))
                          .arg(stopps.first().position);
    }
    // A line that a list as wide as the screen can show is shown whole without scrolling (on
    // the 800 points wide screen of the offscreen platform, the shipped lines), and the window
    // stays on its screen.
    const QRect schirm = fenster->screen()->availableGeometry();
    // rand is what the window spends outside the list's viewport, plus 16 points of slack.
    const int rand = fenster->width() - liste->viewport()->width() + 16;
    // The viewport must show the whole line only when a list that wide would still fit the screen.
    // For example, a line ending at 700 with rand 60 on an 800-point screen gives 760 <= 800, so a
    // viewport of 650 is a fault.
    if (breiteste + rand <= schirm.width() && liste->viewport()->width() < breiteste)
        fehler << QStringLiteral("Formel-Liste zeigt %1 von %2 Punkten der Zeile \"%3\", der Bildschirm ist %4 breit")
                      .arg(liste->viewport()->width())
                      .arg(breiteste)
                      .arg(QString(zeile).replace(u'\t', QStringLiteral(" → ")))
                      .arg(schirm.width());
    if (fenster->frameGeometry().width() > schirm.width())
        fehler << QStringLiteral("Formel-Assistent %1 breit, der Bildschirm %2")
                      .arg(fenster->frameGeometry().width())
                      .arg(schirm.width());
    // With the scroll bar at its maximum, the visible extent is the maximum plus the viewport
    // width, and it must reach the end of the longest line.
    const int sichtbar = liste->horizontalScrollBar()->maximum() + liste->viewport()->width();
    if (sichtbar < breiteste)
        fehler << QStringLiteral("Formel-Liste zeigt nach ganz rechts gerollt %1 von %2 Punkten der Zeile \"%3\"")
                      .arg(sichtbar)
                      .arg(breiteste)
                      .arg(zeile.replace(u'\t', QStringLiteral(" → ")));
}

// The place list shows the names alone; choosing one still takes its data.
void ortListePruefen(QWidget *fenster, QStringList &fehler)
{
    // Every entry of KSetStadt must be free of ";" and of outer spaces. The long place added in
    // init is found by the start of its name.
    auto *setup = qobject_cast<Setup *>(fenster);
    if (!setup) {
        fehler << QStringLiteral("kein Einstellungsdialog");
        return;
    }
    QComboBox *orte = setup->KSetStadt;
    int lang = -1;
    for (int i = 0; i < orte->count(); ++i) {
        const QString text = orte->itemText(i);
        if (text.contains(u';') || text != text.trimmed())
            fehler << QStringLiteral("Ortsliste zeigt \"%1\"").arg(text.left(80));
        if (text.startsWith(QStringLiteral("Sankt Johannes")))
            lang = i;
    }
    if (lang < 0) {
        fehler << QStringLiteral("langer Ort fehlt in der Liste");
        return;
    }
    // Its list opens below the box, no wider than the dialog.
    orte->showPopup();
    // The popup window's global rect is compared with the box. It must be no wider than the
    // dialog, and the box's left edge must lie within the popup's horizontal span.
    const QRect liste = orte->view()->window()->geometry();
    const QRect kasten(orte->mapToGlobal(QPoint(0, 0)), orte->size());
    if (liste.width() > fenster->width() || liste.left() > kasten.left() || liste.right() < kasten.left())
        fehler << QStringLiteral("Ortsliste steht bei %1 .. %2, das Feld bei %3 .. %4, der Dialog ist %5 breit")
                      .arg(liste.left())
                      .arg(liste.right())
                      .arg(kasten.left())
                      .arg(kasten.right())
                      .arg(fenster->width());
    orte->hidePopup();
    // The entry is chosen and KSetStadt_Click is called directly with its index. The expected
    // values come from the line written in init: the name cut to its first 20 characters, then the
    // latitude, the longitude and the last field, 1.
    orte->setCurrentIndex(lang);
    setup->KSetStadt_Click(lang);
    if (orte->currentText().contains(u';'))
        fehler << QStringLiteral("Ortsfeld zeigt \"%1\"").arg(orte->currentText().right(40));
    if (setup->TSetOrt->text() != QStringLiteral("Sankt Johannes-Hohen") ||
        setup->TSetBreite->text() != QStringLiteral("53.33") || setup->TSetLaenge->text() != QStringLiteral("9.59") ||
        setup->TSetUT->text() != QStringLiteral("1"))
        fehler << QStringLiteral("gewählter Ort gibt %1; %2; %3; %4")
                      .arg(setup->TSetOrt->text(), setup->TSetBreite->text(), setup->TSetLaenge->text(),
                           setup->TSetUT->text());
}

// The caption shows whole in the title bar: its text in a bold title font beside the window
// manager's icon and three buttons (about 80 points under openbox).
void titelPruefen(QWidget *fenster, QStringList &fehler)
{
    // Estimates the caption width with the application font in bold, plus 80 points. For example,
    // a title 300 points wide needs a window at least 380 points wide.
    QFont schrift = QApplication::font();
    schrift.setBold(true);
    const int noetig = QFontMetrics(schrift).horizontalAdvance(fenster->windowTitle()) + 80;
    if (fenster->width() < noetig)
        fehler << QStringLiteral("Titel braucht %1 Punkte, das Fenster ist %2 breit").arg(noetig).arg(fenster->width());
}

// The list print's range code shows whole, also once the preview pane has opened: the
// codes a date pick gives (up to the widest span the dialog accepts) and typed ones.
void bereichsCodePruefen(QWidget *fenster, QStringList &fehler)
{
    // Each code is typed into the editable range box and the preview button is clicked. Then the
    // code's width is compared with the room inside the box's line edit. The DruckBereichCode
    // entry gives the widest span between DruckDatumMin and DruckDatumMax.
    auto *dialog = qobject_cast<Drucken *>(fenster);
    if (!dialog) {
        fehler << QStringLiteral("kein Listendruck-Dialog");
        return;
    }
    const int breite = dialog->width();
    const QStringList codes{QStringLiteral("120T"), QStringLiteral("-365T"),
                            DruckBereichCode(DruckDatumMax(), DruckDatumMin()), QStringLiteral("1W")};
    for (const QString &code : codes) {
        dialog->KDruckenBis->setEditText(code);
        dialog->BefVorschau->click();
        QCoreApplication::processEvents();
        const QLineEdit *feld = dialog->KDruckenBis->lineEdit();
        QStyleOptionFrame o;
        o.initFrom(feld);
        o.lineWidth = 0;
        // QLineEdit keeps two points free on each side of its text.
        const QRect inhalt = feld->style()->subElementRect(QStyle::SE_LineEditContents, &o, feld);
        // For example, a contents rect 90 points wide with no text margins leaves 86 points for
        // the code.
        const int platz = inhalt.marginsRemoved(feld->textMargins()).width() - 4;
        const int noetig = feld->fontMetrics().horizontalAdvance(code);
        if (noetig > platz)
            fehler << QStringLiteral("Bereichscode \"%1\" nach der Vorschau: braucht %2 Punkte, hat %3")
                          .arg(code)
                          .arg(noetig)
                          .arg(platz);
    }
    // The first preview doubled the width; the dialog keeps its fixed frame.
    if (dialog->width() != 2 * breite || dialog->minimumSize() != dialog->maximumSize())
        fehler << QStringLiteral("nach der Vorschau %1 x %2 (min %3, max %4), vorher %5 breit")
                      .arg(dialog->width())
                      .arg(dialog->height())
                      .arg(dialog->minimumWidth())
                      .arg(dialog->maximumWidth())
                      .arg(breite);
    // After all previews, the dialog gets the usual text checks again. Their faults are prefixed
    // so they are told apart from those of the first pass.
    Pruefung p(dialog);
    p.allesPruefen();
    for (const QString &f : std::as_const(p.fehler))
        fehler << QStringLiteral("nach der Vorschau: ") + f;
}

// A fixed dialog frame: a dialog window without minimise and maximise buttons whose
// minimum and maximum size are its size, for the widget and the native window alike
// (what the window manager reads).
void rahmenPruefen(QWidget *fenster, QStringList &fehler)
{
    // The checks are: window type exactly Qt::Dialog, no minimise or maximise hints, and a minimum
    // and maximum size both equal to the current size. The native window must report equal minimum
    // and maximum sizes and no such hints, and the caption must fit.
    const Qt::WindowFlags knoepfe = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    if (fenster->windowType() != Qt::Dialog)
        fehler << QStringLiteral("kein Dialogfenster");
    if (fenster->windowFlags() & knoepfe)
        fehler << QStringLiteral("Knöpfe zum Minimieren oder Maximieren");
    if (fenster->minimumSize() != fenster->size() || fenster->maximumSize() != fenster->size())
        fehler << QStringLiteral("Größe %1 x %2 veränderbar von %3 x %4 bis %5 x %6")
                      .arg(fenster->width())
                      .arg(fenster->height())
                      .arg(fenster->minimumWidth())
                      .arg(fenster->minimumHeight())
                      .arg(fenster->maximumWidth())
                      .arg(fenster->maximumHeight());
    // Without a native window, only that is reported; nothing is asked of the window manager's
    // side.
    const QWindow *nativ = fenster->windowHandle();
    if (!nativ)
        fehler << QStringLiteral("kein natives Fenster");
    else if (nativ->minimumSize() != nativ->maximumSize() || (nativ->flags() & knoepfe))
        fehler << QStringLiteral("dem Fenstermanager gemeldet: %1 x %2 bis %3 x %4, Knöpfe %5")
                      .arg(nativ->minimumWidth())
                      .arg(nativ->minimumHeight())
                      .arg(nativ->maximumWidth())
                      .arg(nativ->maximumHeight())
                      .arg(int(nativ->flags() & knoepfe), 0, 16);
    titelPruefen(fenster, fehler);
}

// Selects which main window programmStarten builds for a case.
enum Programm { Eingabe, Ausgabe, Online, Memo };

// One row of the case table. Its name is the data-row name, and festerRahmen_data looks cases up
// by it.
struct Fall {
    // Also the lookup key in festerRahmen_data, so each name must be unique there.
    const char *name;
    Programm programm;
    // The beginning of the title of the window the case is about (among the windows checked).
    const char *fenster;
    // Opens it from the program's main window; a window it returns (not modal) is checked
    // and closed afterwards. Empty: the main window itself.
    std::function<QWidget *(QMainWindow *)> oeffnen;
    // Further checks of that window.
    std::function<void(QWidget *, QStringList &)> zusatz = {};
    // The window is ready to be checked (a window that reads its list after it opened).
    std::function<bool(QWidget *)> bereit = {};
    // Brings the main window into the state to be checked (main-window cases only).
    std::function<void(QMainWindow *)> vorbereiten = {};
    // Widgets of the window that may cut their text (see Pruefung::gibtNach).
    QStringList gibtNach = {};
};

// Triggers the action with that object name on the main window. It returns nullptr, so the case
// owns no window; the watch timer or the scan of top-level widgets finds what the action opens. A
// missing action gives only a warning, and the case then fails because no checked title matches.
QWidget *befehl(QMainWindow *haupt, const char *aktion)
{
    QAction *a = haupt->findChild<QAction *>(QString::fromUtf8(aktion));
    if (!a)
        qWarning("no command %s", aktion);
    else
        a->trigger();
    return nullptr;
}

// The lambda keeps the pointer to a string literal, which lives as long as the program.
std::function<QWidget *(QMainWindow *)> befehl(const char *aktion)
{
    return [aktion](QMainWindow *haupt) { return befehl(haupt, aktion); };
}

// A static_cast that is valid only for Eingabe cases, where programmStarten built a Main.
Main *eingabe(QMainWindow *haupt)
{
    return static_cast<Main *>(haupt);
}

// A window counts as ready once its list widget "Liste" has at least one row.
bool listeGelesen(QWidget *fenster)
{
    const auto *l = fenster->findChild<QListWidget *>(QStringLiteral("Liste"));
    return l && l->count() > 0;
}

// Built once, on the first call. Row indices stay fixed and are the values the data functions
// store.
const QList<Fall> &faelle()
{
    static const QList<Fall> f{
        {"Titelkarte", Eingabe, "Titel",
         [](QMainWindow *) -> QWidget * {
             // The window-state callback accepts any state. The Zeit timer is stopped after
             // Form_Load, and the shown card is returned, so fallDurchlaufen checks it and then
             // deletes it.
             auto *t = new Titel([](Qt::WindowStates) { return true; });
             t->Form_Load();
             t->Zeit->stop();
             t->show();
             return t;
         }},
        {"Termineingabe", Eingabe, "Dorvelin - Termineingabe", {}},
        // The widest date of the years with the "*" of unsaved changes beside it, while the
        // message field being typed in shows its hint: the status panel gives way.
        {"Termineingabe ungespeichert", Eingabe, "Dorvelin - Termineingabe", {}, {}, {},
         [](QMainWindow *haupt) {
             // The window is activated, focus goes to STMeldung and one key is typed. Zeit_Timer
             // is then called directly, so the status bar is refreshed without waiting for the
             // timer.
             Main *f = eingabe(haupt);
             f->activateWindow();
             f->STMeldung->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(f->STMeldung, Qt::Key_X);
             f->Zeit_Timer();
         },
         {QStringLiteral("Panel_Status")}},
        // A long status text: the date and the other panels stay whole, the status gives way.
        {"Termineingabe mit langem Status", Eingabe, "Dorvelin - Termineingabe", {}, {}, {},
         [](QMainWindow *haupt) {
             // The table is marked unsaved and the timer handler runs before the long status text
             // is set, so the date and the "*" are shown beside it.
             eingabe(haupt)->tabelle().setUngespeichert(true);
             eingabe(haupt)->Zeit_Timer();
             eingabe(haupt)->StatusSetzen(QStringLiteral("S25-Explorer-V1.0-Liste exportieren..."));
         },
         {QStringLiteral("Panel_Status")}},
        {"Einstellungen", Eingabe, "Dorvel - Einstellungen", befehl("PulSetup"), ortListePruefen},
        {"Schriftart", Eingabe, "Schriftart",
         [](QMainWindow *haupt) -> QWidget * {
             QFont schrift;
             QColor farbe;
             // The font chooser starts from a default font and colour, and its result is
             // discarded.
             Setup::waehler().schrift(haupt, schrift, farbe);
             return nullptr;
         }},
        {"Einstellungen spezial", Eingabe, "Setup spezial",
         [](QMainWindow *) -> QWidget * {
             SetupSpezial();
             return nullptr;
         }},
        {"Kalenderblatt", Eingabe, "Kalenderblatt drucken", befehl("mnuDruckenBlatt")},
        {"Terminliste", Eingabe, "Termin-Liste drucken", befehl("PulDruckenListe")},
        {"Druckeinrichtung", Eingabe, "Drucken - Dorvel", befehl("mnuDruckenEinen")},
        {"Terminvorschau", Eingabe, "Dorvel-Terminvorschau", befehl("mnuTerminVorschauen")},
        {"Formel-Assistent", Eingabe, "Formel-Assistent", befehl("mnuFormelAssistent"), formelListePruefen},
        {"Formel-Assistent ohne Formeln.txt", Eingabe, "Formel-Assistent",
         [](QMainWindow *haupt) {
             // The formula file is removed from the program folder before the command, so the
             // assistant opens without it.
             QFile::remove(platform::resolveIn(ProgrammOrdner(), QStringLiteral("Formeln.txt")));
             return befehl(haupt, "mnuFormelAssistent");
         },
         formelListePruefen},
        // A list of the user's own whose formulas are longer than any shipped one.
        {"Formel-Assistent mit langen Formeln", Eingabe, "Formel-Assistent",
         [](QMainWindow *haupt) {
             // The file is written in Windows-1252 with CR LF line ends. Besides the long lines it
             // holds a short one and an empty line.
             testsupport::writeFile(
                 platform::resolveIn(ProgrammOrdner(), QStringLiteral("Formeln.txt")),
                 platform::toCp1252(QStringLiteral(
                     "[({DiffTa:}+{DiffWt:})*24;0] Stunden bis zur Übergabe der Jahresabrechnung\tStunden und "
                     "Werktage bis zur Abgabe\r\n{j}\tJahr\r\n\r\nohne Beschreibung, aber noch viel länger als "
                     "alle anderen Formeln der Liste\r\n")));
             return befehl(haupt, "mnuFormelAssistent");
         },
         formelListePruefen},
        {"Monatsblatt", Eingabe, "Termin melden ab?",
         [](QMainWindow *haupt) -> QWidget * {
             eingabe(haupt)->SBVon_Click();
             return nullptr;
         }},
        {"Zoom", Eingabe, "Zoom (Dorvel-Meldung",
         [](QMainWindow *haupt) -> QWidget * {
             eingabe(haupt)->bezZoomMeldung_Click();
             return nullptr;
         }},
        {"Notizen", Eingabe, "Notizen", befehl("PulNotizEinfg")},
        {"Sonderzeichen", Eingabe, "Sonderzeichen einfügen", befehl("PulSonderzeichenEinfg")},
        {"Datei öffnen", Eingabe, "Welche Datei soll geöffnet werden?", befehl("PulPrgStartEinfg")},
        {"Austausch speichern", Eingabe, "Termin speichern unter", befehl("mnuTaustauschSave")},
        {"Geburtstage", Eingabe, "Import von Geburtstagen aus Kelmaro", befehl("mnuImpGeb")},
        {"Text suchen", Eingabe, "Terminsuche", befehl("PulSuchen")},
        {"Terminsuche", Eingabe, "Terminsuche", befehl("mnuFreizeit")},
        {"Abgelaufene Termine", Eingabe, "Abgelaufene Termine", befehl("PulAbgelaufeneZeigen"), {}, listeGelesen},
        {"Tage zählen", Eingabe, "Tage zählen", befehl("mnuTageZaehlen")},
        {"Tipps", Eingabe, "Tipps zu Dorvel", befehl("mnuTips")},
        {"Info", Eingabe, "Infos über Dorvel", befehl("PulInfo")},
        {"Anleitung", Eingabe, "Hilfe - Dorvel", befehl("PulAnleitung")},
        {"Terminausgabe", Ausgabe, "Dorvel - Terminausgabe", {}},
        {"Ausgabe drucken", Ausgabe, "Drucken - Dorvel", befehl("PulDrucken")},
        {"Ausgabe speichern", Ausgabe, "Meldungen speichern", befehl("PulSpeichern")},
        {"Telefonwahl", Ausgabe, "Telefonnummer wählen", befehl("mnuTeleWählen")},
        {"Ausgabe Tipps", Ausgabe, "Tipps zu Dorvel", befehl("mnuTips")},
        {"Onlineausgabe", Online, "Dorvel Online", {}},
        {"Online Info", Online, "Infos über Dorvel", befehl("mnuInfo")},
        {"Terminplaner", Memo, "Dorvel Memo", {}},
        // Windows whose caption or range code was cut.
        {"Terminliste nach Vorschau", Eingabe, "Termin-Liste drucken", befehl("PulDruckenListe"), bereichsCodePruefen},
        {"Organizer-Export", Eingabe, "S25-Explorer-V1.0-Liste exportieren", befehl("mnuExportS25Explor"),
         titelPruefen},
        {"Ausgabe Info", Ausgabe, "Infos über Dorvel, Terminausgabe",
         [](QMainWindow *haupt) -> QWidget * {
             // The application title is changed only around the trigger. The window opened during
             // the trigger gets the longer title, and later cases see the usual one.
             platform::setApplicationTitle(QStringLiteral("Dorvel, Terminausgabe"));
             befehl(haupt, "PulInfo");
             platform::setApplicationTitle(QStringLiteral("Dorvel"));
             return nullptr;
         },
         titelPruefen},
        // Windows sized by their own layout, with a long caption.
        {"Druckeinrichtung mit langem Titel", Ausgabe, "Drucken - Dorvel, Terminausgabe, ",
         [](QMainWindow *haupt) -> QWidget * {
             platform::setApplicationTitle(QStringLiteral("Dorvel, Terminausgabe"));
             befehl(haupt, "PulDrucken");
             platform::setApplicationTitle(QStringLiteral("Dorvel"));
             return nullptr;
         },
         titelPruefen},
        {"Monatsblatt mit langem Titel", Eingabe, "Wählen Sie ein Datum für den Termin",
         [](QMainWindow *) -> QWidget * {
             QString datum = QStringLiteral("24.12.2026");
             // A date picker opened without a parent, with the same date as both of its date
             // arguments.
             Datumswahl(nullptr, QStringLiteral("Wählen Sie ein Datum für den Termin"), datum, datum);
             return nullptr;
         },
         titelPruefen},
        {"Meldung mit langem Titel", Eingabe, "Aktuelles Datum / Uhrzeit ist ungültig",
         [](QMainWindow *) -> QWidget * {
             platform::MsgBox(QStringLiteral("Bitte prüfen."), platform::vbExclamation,
                              QStringLiteral("Aktuelles Datum / Uhrzeit ist ungültig"));
             return nullptr;
         },
         titelPruefen},
    };
    return f;
}

// The day of 2026 and 2027 whose status-bar date text is the widest.
QDate breitesterTag()
{
    // Tries each of the 730 days of 2026 and 2027. Each day's status text is built as in the
    // status bar and measured with the label font; the first widest day is kept.
    const QFontMetrics fm(QApplication::font("QLabel"));
    QDate best;
    int breite = -1;
    for (QDate d(2026, 1, 1); d.year() < 2028; d = d.addDays(1)) {
        const QString t = DatumFormatieren(QStringLiteral(" dddd, d. mmmm yyyy"), platform::dateText(d)) +
                          QStringLiteral(", ") + QString::number(Kalenderwoche(d)) + QStringLiteral(". Woche ");
        if (fm.horizontalAdvance(t) > breite) {
            breite = fm.horizontalAdvance(t);
            best = d;
        }
    }
    return best;
}

// The distance in days whose text in the edit pane ("vor 18,2 Monaten") is the widest.
int breitesterAbstand()
{
    // The candidates are 1 to 800 days and whole mean Gregorian years from 2 to 99 (j = 2 gives
    // int(730.485) = 730), each in the past ("vor") and the future ("in"). A negative result means
    // the future. init subtracts it from today, so a positive result puts the appointment in the
    // past.
    const QFontMetrics fm(QApplication::font("QLabel"));
    QList<int> tage;
    for (int n = 1; n <= 800; ++n)
        tage << n;
    for (int j = 2; j < 100; ++j)
        tage << int(j * 365.2425);
    int best = 0, breite = -1;
    for (int n : tage) {
        for (int v : {n, -n}) {
            const QString t = (v < 0 ? QStringLiteral("in ") : QStringLiteral("vor ")) + TageText(double(n));
            if (fm.horizontalAdvance(t) > breite) {
                breite = fm.horizontalAdvance(t);
                best = v;
            }
        }
    }
    return best;
}

} // namespace

class TstFenstertexte : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> m_inst;
    // TMPDIR as it was when the test program started; it is put back before each new installation.
    QByteArray m_tmp;
    // The widest status-bar day; the faked clock stands at 10:00 on it for every case.
    QDate m_heute;
    // The signed day distance from breitesterAbstand, used to date the appointment in init.
    int m_abstand = 0;
    // Every 20 ms while a case runs it calls wachen. Modal windows opened inside a case's calls
    // are checked and closed from there, while their event loops run.
    QTimer m_waechter;
    // QPointer entries turn null when a window is deleted, so a new window at the same address is
    // not taken as already checked.
    QList<QPointer<QWidget>> m_geprueft;
    QStringList m_titel, m_fehler;
    const Fall *m_fall = nullptr;
    // Times how long the current unchecked modal window has been waiting to become ready; it is
    // invalid when no window is waiting.
    QElapsedTimer m_gesehen;
    // Set while a window is checked. processEvents inside a check can fire the watch timer, which
    // must not start a second check.
    bool m_pruefeGerade = false;
    // Set: the windows the case is about get this check instead of the text checks.
    std::function<void(QWidget *, QStringList &)> m_gemeintPruefen;

    // The window the case is about: its title begins with the one of the table.
    bool istGemeint(const QWidget *w) const { return w->windowTitle().startsWith(QString::fromUtf8(m_fall->fenster)); }

    // A linear search by identity over the windows checked in this case.
    bool geprueft(const QWidget *w) const
    {
        for (const QPointer<QWidget> &p : m_geprueft) {
            if (p == w)
                return true;
        }
        return false;
    }

    void fensterPruefen(QWidget *w)
    {
        m_pruefeGerade = true;
        m_geprueft << w;
        // A window without a title is named by its class. Message boxes add their text, so boxes
        // with the same title can be told apart.
        QString titel = w->windowTitle().isEmpty() ? name(w) : w->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(w))
            titel += QStringLiteral(" (") + box->text() + u')';
        m_titel << titel;
        Pruefung p(w);
        // In festerRahmen, only the window the case is about gets rahmenPruefen, and other windows
        // produce no faults. In fenster, gibtNach and the extra check apply only to that window.
        if (m_gemeintPruefen) {
            if (m_fall && istGemeint(w))
                m_gemeintPruefen(w, p.fehler);
        } else {
            if (m_fall && istGemeint(w))
                p.gibtNach = m_fall->gibtNach;
            p.allesPruefen();
            if (m_fall && m_fall->zusatz && istGemeint(w))
                m_fall->zusatz(w, p.fehler);
        }
        for (const QString &f : std::as_const(p.fehler))
            m_fehler << titel + QStringLiteral(": ") + f;
        m_pruefeGerade = false;
    }

    // A modal window that appeared is checked once it is ready and then closed.
    void wachen()
    {
        // Returns at once while a check runs, and when no modal window is active and visible.
        if (m_pruefeGerade)
            return;
        QWidget *m = QApplication::activeModalWidget();
        if (!m || !m->isVisible())
            return;
        if (!geprueft(m)) {
            if (!m_gesehen.isValid())
                m_gesehen.start();
            // A window that is not yet ready is left open for up to 20 s, then checked as it is.
            if (m_fall && m_fall->bereit && istGemeint(m) && !m_fall->bereit(m) && m_gesehen.elapsed() < 20000)
                return;
            m_gesehen.invalidate();
            fensterPruefen(m);
        }
        // Closed after its check; a window already checked that is still active and visible is
        // closed again on later ticks.
        m->close();
    }

    // A Main whose Form_Load fails is returned without being shown, so the case fails at the
    // isVisible check.
    QMainWindow *programmStarten(Programm p)
    {
        switch (p) {
        case Eingabe: {
            auto *f = new Main;
            if (!f->Form_Load())
                return f;
            f->show();
            return f;
        }
        case Ausgabe: {
            // The output window gets the switches from "/n", and its timer handler runs once after
            // show.
            auto *f = new Ausgabefenster(AusgabeSchalter::aus({QStringLiteral("/n")}));
            f->Form_Load();
            f->show();
            f->Zeit_Timer();
            return f;
        }
        case Online: {
            auto *f = new Onlinefenster;
            f->Form_Load();
            f->show();
            return f;
        }
        case Memo: {
            auto *f = new Memofenster;
            f->Form_Load();
            f->show();
            return f;
        }
        }
        return nullptr;
    }

  private slots:
    void initTestCase()
    {
        // The real boxes and dialogs, German as in the programs.
        qunsetenv("QUENDRA_DIALOGE");
        m_tmp = qgetenv("TMPDIR");
        FensterDiensteEinrichten();
        HilfeFensterEinrichten();
        setSofortEndeHandler([](int) {});
        m_heute = breitesterTag();
        m_abstand = breitesterAbstand();
        // The clock returns 10:00 on the widest day, for every case.
        platform::setClock([this] { return QDateTime(m_heute, QTime(10, 0)); });
        m_waechter.setInterval(20);
        connect(&m_waechter, &QTimer::timeout, this, &TstFenstertexte::wachen);
    }

    void init()
    {
        // A new installation in the system's temporary folder, not inside the last one.
        m_inst.reset();
        qputenv("TMPDIR", m_tmp);
        m_inst = std::make_unique<testsupport::Installation>(true);
        const QString notiz = QStringLiteral("Jahresgespräch mit der Hausverwaltung über die Nebenkosten") +
                              QString(159, u'x') + QStringLiteral(" Ende");
        // 58 characters of text, 159 "x" and " Ende" give the 222 characters this checks.
        QCOMPARE(notiz.size(), 222);
        // The current appointment lies as far back as gives the widest distance text; its
        // reporting range reaches today, so it stays.
        const QDate datum = m_heute.addDays(-m_abstand);
        // One entry dated yyyyMMdd, followed by fixed-width fields and the note, in Windows-1252
        // with CR LF.
        testsupport::writeFile(
            m_inst->daten + QStringLiteral("/Dorvel.Dvl"),
            platform::toCp1252(QStringLiteral("..Dorvelin 4.100000\r\n") + datum.toString(QStringLiteral("yyyyMMdd")) +
                               QStringLiteral("1T  99J -         -   Alle   ") + notiz + QStringLiteral("\r\n")));
        testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Txt"),
                               platform::toCp1252(QStringLiteral("Zahnarzt anrufen\r\n") + notiz +
                                                  QStringLiteral("\r\nReifen wechseln\r\n")));
        testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Old"),
                               platform::toCp1252(QStringLiteral("24.12.2025 Geschenke einpacken\r\n01.03.2026 ") +
                                                  notiz + QStringLiteral("\r\n")));
        // Appends the long place to the shipped list: the name followed by 240 "o", then latitude,
        // longitude and the last field, separated by ";".
        QByteArray orte = testsupport::readFile(m_inst->app + QStringLiteral("/Orte.Lst"));
        orte += platform::toCp1252(QStringLiteral("Sankt Johannes-Hohenbrück-Wiesenfeld an der Langen Aue ") +
                                   QString(240, u'o') + QStringLiteral(";53.33;9.59;1\r\n"));
        testsupport::writeFile(m_inst->app + QStringLiteral("/Orte.Lst"), orte);
        // The programs' own keys, in the section of this test program too.
        const QByteArray eigene = "AutoTip=0\r\nNeu2MonBlatt=0\r\nTitelAus=0\r\nAusgabeNurEinmal=0\r\n";
        // The same keys are written under a fixed program section and under the section
        // Programmabschnitt() names.
        testsupport::writeFile(m_inst->win + QStringLiteral("/Quendra.ini"),
                               "[Allgemein]\r\nUser=Tester\r\nL\xe4nderHinweis=0\r\nNurIch=Ja\r\n[Dorvel]\r\n" +
                                   eigene + '[' + Programmabschnitt().toUtf8() + "]\r\n" + eigene);
        // activate() sets the folder variables in this process too, since the windows run
        // in-process.
        m_inst->activate();
        QDir::setCurrent(m_inst->root.path());
        // Printed PDFs and the files recording what was opened and what sound was played all go
        // into the installation's folder.
        qputenv("QUENDRA_DRUCK_PDF", (m_inst->root.path() + QStringLiteral("/pdf")).toLocal8Bit());
        qputenv("QUENDRA_OEFFNEN", (m_inst->root.path() + QStringLiteral("/oeffnen.txt")).toLocal8Bit());
        qputenv("QUENDRA_KLANG", (m_inst->root.path() + QStringLiteral("/klang.txt")).toLocal8Bit());
        m_geprueft.clear();
        m_titel.clear();
        m_fehler.clear();
        m_fall = nullptr;
        m_gemeintPruefen = {};
    }

    // Hides each visible top-level window except popups, so the next case's scan of top-level
    // widgets does not check windows left over from this case.
    void cleanup()
    {
        m_waechter.stop();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowType() != Qt::Popup)
                w->hide();
        }
    }

    // One row per case; the row value is the case's index in faelle().
    void fenster_data()
    {
        QTest::addColumn<int>("fall");
        for (int i = 0; i < faelle().size(); ++i)
            QTest::newRow(faelle()[i].name) << i;
    }

    void fenster()
    {
        QFETCH(int, fall);
        fallDurchlaufen(fall);
    }

    // Every window that has a fixed dialog frame, opened as the user opens it: the message
    // and input boxes, and the windows of the four programs that are given that frame.
    void festerRahmen_data()
    {
        QTest::addColumn<int>("fall");
        // Each name must equal a Fall name exactly; a missing one fails the data function through
        // QVERIFY2.
        const QStringList namen{QStringLiteral("Einstellungen"),
                                QStringLiteral("Einstellungen spezial"),
                                QStringLiteral("Kalenderblatt"),
                                QStringLiteral("Terminliste"),
                                QStringLiteral("Druckeinrichtung"),
                                QStringLiteral("Terminvorschau"),
                                QStringLiteral("Meldung mit langem Titel"),
                                QStringLiteral("Druckeinrichtung mit langem Titel"),
                                QStringLiteral("Monatsblatt mit langem Titel"),
                                QStringLiteral("Formel-Assistent"),
                                QStringLiteral("Monatsblatt"),
                                QStringLiteral("Notizen"),
                                QStringLiteral("Geburtstage"),
                                QStringLiteral("Text suchen"),
                                QStringLiteral("Terminsuche"),
                                QStringLiteral("Tage zählen"),
                                QStringLiteral("Tipps"),
                                QStringLiteral("Info"),
                                QStringLiteral("Organizer-Export"),
                                QStringLiteral("Ausgabe drucken"),
                                QStringLiteral("Telefonwahl"),
                                QStringLiteral("Ausgabe Tipps"),
                                QStringLiteral("Ausgabe Info"),
                                QStringLiteral("Online Info")};
        for (const QString &n : namen) {
            int fall = -1;
            for (int i = 0; i < faelle().size(); ++i) {
                // The index of the case with that name; with duplicate names, the last match would
                // be kept.
                if (QString::fromUtf8(faelle()[i].name) == n)
                    fall = i;
            }
            QVERIFY2(fall >= 0, qPrintable(n));
            QTest::newRow(qPrintable(n)) << fall;
        }
    }

    void festerRahmen()
    {
        QFETCH(int, fall);
        m_gemeintPruefen = rahmenPruefen;
        fallDurchlaufen(fall);
    }

  private:
    // The flow is: start the watch timer, build the main window, open or prepare the window, check
    // it and every new visible top-level window, stop the timer, then assert.
    void fallDurchlaufen(int fall)
    {
        m_fall = &faelle()[fall];
        m_waechter.start();
        // The main window is owned here and deleted when the case ends.
        std::unique_ptr<QMainWindow> haupt(programmStarten(m_fall->programm));
        QVERIFY(haupt);
        QVERIFY(haupt->isVisible());
        QCoreApplication::processEvents();
        // Main-window cases check the main window itself, after vorbereiten has brought it into
        // its state.
        if (!m_fall->oeffnen) {
            if (m_fall->vorbereiten) {
                m_fall->vorbereiten(haupt.get());
                QCoreApplication::processEvents();
            }
            fensterPruefen(haupt.get());
        } else {
            // A window returned by oeffnen is owned here and deleted at the end. Other windows
            // found are hidden after their check, so they do not stay for later cases.
            std::unique_ptr<QWidget> eigenes(m_fall->oeffnen(haupt.get()));
            QCoreApplication::processEvents();
            // Windows that are not modal (the help window, the title card).
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w != haupt.get() && w->isVisible() && w->windowType() != Qt::Popup && !geprueft(w)) {
                    fensterPruefen(w);
                    if (w != eigenes.get())
                        w->hide();
                }
            }
        }
        // The timer is stopped before the assertions, so no window is checked or closed after
        // them.
        m_waechter.stop();
        qInfo() << "geprüft:" << m_titel;
        const QString gemeint = QString::fromUtf8(m_fall->fenster);
        // At least one checked title must start with the case's window title, so a case that never
        // opened its window fails here.
        QVERIFY2(std::any_of(m_titel.cbegin(), m_titel.cend(), [&](const QString &t) { return t.startsWith(gemeint); }),
                 qPrintable(m_titel.join(QStringLiteral(" | "))));
        QVERIFY2(m_fehler.isEmpty(), qPrintable(m_fehler.join(u'\n')));
    }
};

QTEST_MAIN(TstFenstertexte)
#include "tst_fenstertexte.moc"
