#include "base/gui/listenfelder.h"

#include "base/gui/listendruck.h"
#include "base/listen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScreen>
#include <QStyledItemDelegate>

QStringList Eintraege(const QListWidget *liste)
{
    QStringList e;
    for (int i = 0; i < liste->count(); ++i)
        e << liste->item(i)->text();
    return e;
}

QStringList Eintraege(const QComboBox *kombi)
{
    QStringList e;
    for (int i = 0; i < kombi->count(); ++i)
        e << kombi->itemText(i);
    return e;
}

void EintraegeSetzen(QListWidget *liste, const QStringList &eintraege)
{
    liste->clear();
    liste->addItems(eintraege);
}

namespace {

// Qt widens the drop-down list of a fixed-list box to its longest entry (up to the screen's
// width, moved left to fit); it is kept to the box's width or twice the box's character
// count, below the box as far as the screen allows.
class ListenBreite : public QObject
{
public:
    ListenBreite(QComboBox *kombi, int zeichen) : QObject(kombi), m_kombi(kombi), m_zeichen(zeichen) {}

    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Show) {
            auto *liste = static_cast<QWidget *>(objekt);
            const int grenze = qMax(m_kombi->width(), m_kombi->fontMetrics().averageCharWidth() * m_zeichen * 2);
            if (liste->width() > grenze) {
                const QRect schirm = m_kombi->screen()->availableGeometry();
                const int links = qMax(schirm.left(), qMin(m_kombi->mapToGlobal(QPoint(0, 0)).x(), schirm.right() + 1 - grenze));
                liste->setGeometry(links, liste->y(), grenze, liste->height());
            }
        }
        return false;
    }

private:
    QComboBox *m_kombi;
    int m_zeichen;
};

} // namespace

void KombiBreiteBegrenzen(QComboBox *kombi, int zeichen)
{
    kombi->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    kombi->setMinimumContentsLength(zeichen);
    // What does not fit into the list is cut with "…".
    kombi->view()->setTextElideMode(Qt::ElideRight);
    kombi->view()->window()->installEventFilter(new ListenBreite(kombi, zeichen));
}

namespace {

// With uniform item sizes a list view lays out and scrolls by the size of one sample line.
// That size is made the widest line's: each line's width is measured once and measured again
// only when the line changes, so a long list stays fast to lay out while a line is edited.
class BreitesteZeile : public QStyledItemDelegate
{
public:
    explicit BreitesteZeile(QListView *liste) : QStyledItemDelegate(liste)
    {
        QAbstractItemModel *modell = liste->model();
        if (!modell)
            return;
        const auto vergessen = [this] { m_breiten.clear(); };
        connect(modell, &QAbstractItemModel::modelReset, this, vergessen);
        connect(modell, &QAbstractItemModel::layoutChanged, this, vergessen);
        connect(modell, &QAbstractItemModel::rowsMoved, this, vergessen);
        connect(modell, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int erste, int letzte) {
            if (erste <= m_breiten.size())
                m_breiten.insert(erste, letzte - erste + 1, -1);
        });
        connect(modell, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int erste, int letzte) {
            if (letzte < m_breiten.size())
                m_breiten.remove(erste, letzte - erste + 1);
        });
        connect(modell, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &von, const QModelIndex &bis) {
            for (int r = qMax(0, von.row()); r <= bis.row() && r < m_breiten.size(); ++r)
                m_breiten[r] = -1;
        });
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize muster = QStyledItemDelegate::sizeHint(option, index);
        const QAbstractItemModel *modell = index.model();
        if (!modell)
            return muster;
        const int anzahl = modell->rowCount(index.parent());
        if (option.font != m_schrift || m_breiten.size() != anzahl) {
            m_schrift = option.font;
            m_breiten = QList<int>(anzahl, -1);
        }
        int breiteste = muster.width();
        for (int r = 0; r < anzahl; ++r) {
            if (m_breiten[r] < 0)
                m_breiten[r] = QStyledItemDelegate::sizeHint(option, index.siblingAtRow(r)).width();
            breiteste = qMax(breiteste, m_breiten[r]);
        }
        return QSize(breiteste, muster.height());
    }

private:
    mutable QFont m_schrift;
    mutable QList<int> m_breiten; // per line; -1 not yet measured
};

} // namespace

void ZeilenGanzZeigen(QListView *liste)
{
    liste->setUniformItemSizes(true);
    liste->setTextElideMode(Qt::ElideNone);
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    liste->setItemDelegate(new BreitesteZeile(liste));
}

void EintraegeSetzen(QComboBox *kombi, const QStringList &eintraege)
{
    const QString text = kombi->currentText();
    kombi->clear();
    kombi->addItems(eintraege);
    if (kombi->isEditable())
        kombi->setEditText(text);
}

namespace {

// Adds entries without touching the box's text: a combo box that was empty would otherwise
// select its new first entry and show it as its text.
void anhaengen(QComboBox *kombi, const QStringList &eintraege)
{
    const int vorher = kombi->currentIndex();
    const QString text = kombi->currentText();
    kombi->addItems(eintraege);
    if (vorher < 0 && kombi->currentIndex() >= 0) {
        kombi->setCurrentIndex(-1);
        if (kombi->isEditable())
            kombi->setEditText(text);
    }
}

} // namespace

int ListeAusDatei(QListWidget *liste, const QString &pfad)
{
    QStringList e;
    ListeAusDatei(e, pfad);
    liste->addItems(e);
    return 0;
}

int ListeAusDatei(QComboBox *kombi, const QString &pfad)
{
    QStringList e;
    ListeAusDatei(e, pfad);
    anhaengen(kombi, e);
    return 0;
}

QString ListeAlsText(const QListWidget *liste, const QString &trenner)
{
    return ListeAlsText(Eintraege(liste), trenner);
}

QString ListeAlsText(const QComboBox *kombi, const QString &trenner)
{
    return ListeAlsText(Eintraege(kombi), trenner);
}

int ListeAusText(QListWidget *liste, const QString &text, const QString &trenner)
{
    QStringList e;
    const int n = ListeAusText(e, text, trenner);
    EintraegeSetzen(liste, e);
    return n;
}

int ListeAusText(QComboBox *kombi, const QString &text, const QString &trenner)
{
    QStringList e;
    const int n = ListeAusText(e, text, trenner);
    kombi->clear();
    if (kombi->isEditable())
        kombi->setEditText(QString());
    anhaengen(kombi, e);
    return n;
}

void DoppelteEntfernen(QListWidget *liste)
{
    QStringList e = Eintraege(liste);
    DoppelteEntfernen(e);
    EintraegeSetzen(liste, e);
}

void DoppelteEntfernen(QComboBox *kombi)
{
    QStringList e = Eintraege(kombi);
    DoppelteEntfernen(e);
    EintraegeSetzen(kombi, e);
}

int ZuletztBenutztListe(QComboBox *kombi, int max)
{
    QStringList e = Eintraege(kombi);
    QString text = kombi->currentText();
    const int n = ZuletztBenutztListe(e, text, max);
    kombi->clear();
    kombi->addItems(e);
    if (kombi->isEditable()) {
        kombi->setEditText(text);
        kombi->lineEdit()->selectAll();
    } else {
        kombi->setCurrentIndex(e.isEmpty() ? -1 : 0);
    }
    return n;
}

void ListeDrucken(const QListWidget *liste, const QString &kopf, const QString &schrift, double groesse, double links)
{
    ListeDrucken(Eintraege(liste), kopf, schrift, groesse, links);
}
