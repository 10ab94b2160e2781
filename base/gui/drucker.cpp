/*
 * Turns the program's print calls into pages: Drucker keeps the cursor, font, colour, scale origin
 * and the open or closed state of one job, and hands every text, line and rectangle in centimetres
 * to a DruckerGeraet. QtGeraet draws with Qt's PDF writer, either into a numbered file in a folder
 * (the PDF device) or into memory that beenden then submits to a print-service queue.
 * DruckAufzeichnung only records each step for inspection. A job opens at the first output through
 * bereit and ends with EndDoc or is dropped by KillDoc; the first error number is held until
 * FehlerMelden reports it. Printer() gives the one shared Drucker.
 */
#include "base/gui/drucker.h"

#include "base/dialog.h"
#include "base/gui/druckdienst.h"
#include "base/druckvorgabe.h"
#include "base/fehler.h"
#include "base/numbers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Run-time error number for every failure of a queue job; Drucker::fehler also compares against it
// to tell a silent print service apart from other errors.
constexpr int kDruckerFehler = 482;

QString pdfGeraet()
{
    return QString::fromUtf16(kPdfGeraet);
}

// $QUENDRA_DRUCK_PDF forces the PDF device (unattended runs and tests).
QString erzwungenerPdfOrdner()
{
    return qEnvironmentVariable("QUENDRA_DRUCK_PDF");
}

QString pdfOrdner()
{
    // A forced folder wins over the user's documents folder, so unattended runs never write into
    // the user's own documents.
    const QString ordner = erzwungenerPdfOrdner();
    if (!ordner.isEmpty())
        return ordner;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Dorvel-Ausdrucke");
}

// A preset name as part of a file name: no folder separators or other awkward signs.
QString dateiTeil(const QString &name)
{
    // Each separator, wildcard, quote, angle bracket, pipe or control character becomes '_': "
    // Bericht 3/4?  " gives "Bericht 3_4_".
    QString t = name.trimmed();
    for (QChar &c : t) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>'
            || c == u'|' || c.unicode() < 32)
            c = u'_';
    }
    // An empty name, "." or ".." would name the folder itself, so the file part falls back to
    // "Druck".
    if (t.isEmpty() || t == QStringLiteral(".") || t == QStringLiteral(".."))
        t = QStringLiteral("Druck");
    return t;
}

} // namespace

QPen DruckStift(const QColor &farbe, double breitePt, double einheitenJePunkt, bool linie)
{
    QPen p(farbe);
    // A negative width counts as 0. Example: 0.75 pt at 1200 dpi is 0.75 × 1200/72 = 12.5 device
    // units; the recording device passes 1.0 and so keeps points.
    p.setWidthF(qMax(0.0, breitePt) * einheitenJePunkt);
    // The toolkit's square caps would add half the pen's width at each end.
    if (linie)
        p.setCapStyle(Qt::FlatCap);
    return p;
}

namespace {

// The page of the PDF device.
QPageSize standardPapier()
{
    // Only the PDF device keeps this; a queue device replaces it in its constructor with the
    // queue's or the regional paper.
    return QPageSize(QPageSize::A4);
}

// Qt's PDF writer draws every job. The PDF device keeps it as its numbered file; a printer
// gets it handed to its queue through the print service, which answers whether it took it
// (Qt's own printing hands the job over without looking at the answer, and waits without a
// bound).
class QtGeraet : public DruckerGeraet
{
public:
    // ersatz: why the PDF device stands in for the system's printer.
    QtGeraet(const QString &name, bool pdf, Ersatz ersatz = KeinErsatz)
        : m_name(name), m_pdf(pdf), m_ersatz(ersatz), m_papier(standardPapier()), m_raender(5, 5, 5, 5)
    {
        // m_mass is never drawn on; it exists so that text can be measured at the job's resolution
        // even while no job is open.
        m_massPuffer.open(QIODevice::WriteOnly);
        m_mass = std::make_unique<QPdfWriter>(&m_massPuffer);
        m_mass->setResolution(kAufloesung);
        if (!m_pdf) {
            // The printer's own paper: every layout fits the page it is printed on.
            printservice::Paper p = printservice::QueuePaper(name);
            // The queue's own paper when the server names one, else the paper of the regional
            // settings; FuzzyMatch snaps a size close to a standard one onto it.
            if (!p.known)
                p = printservice::RegionalPaper();
            m_papier = QPageSize(p.sizeMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
            m_raender = p.marginsMm;
            m_media = p.media;
        }
    }
    // An open job is dropped: a half-written PDF file is deleted and a queue job that was never
    // submitted is simply discarded.
    ~QtGeraet() override { abbrechen(); }

    QString name() const override { return m_name; }
    // The PDF device shows its folder as its port; a queue shows the location set by setPort.
    QString port() const override { return m_pdf ? pdfOrdner() : m_port; }
    void setPort(const QString &port) { m_port = port; }
    Ersatz ersatz() const override { return m_ersatz; }
    bool vielleichtGedruckt() const override { return m_vielleicht; }
    QString ablage() const override { return m_abgelegt; }

    QSizeF flaeche(bool quer) const override
    {
        // The printable area is the page minus the unprintable edges, in millimetres, divided by
        // 10: A4 portrait with 5 mm edges gives 200 × 287 mm, so 20.0 × 28.7 cm.
        return seite(quer).paintRect(QPageLayout::Millimeter).size() / 10.0;
    }
    double breite(const QString &text, const QFont &schrift) const override
    {
        // Metrics come in device units at 1200 dpi; dividing by about 472.44 units per centimetre
        // gives centimetres.
        return QFontMetricsF(schrift, m_mass.get()).horizontalAdvance(text) / proCm();
    }
    double hoehe(const QFont &schrift) const override
    {
        return QFontMetricsF(schrift, m_mass.get()).lineSpacing() / proCm();
    }

    // Returns 0 or a run-time error number. Per-job state is cleared first so a failed earlier job
    // leaves no file name, buffer or uncertain flag behind.
    int beginnen(const QString &auftrag, bool quer) override
    {
        m_datei.clear();
        m_auftrag = auftrag;
        m_puffer.reset();
        m_vielleicht = false;
        if (m_pdf) {
            // The numbered file is claimed before the writer opens it, so the number is reserved
            // even if drawing later fails.
            const int nummer = pdfDateiAnlegen(auftrag);
            if (nummer)
                return nummer;
            m_schreiber = std::make_unique<QPdfWriter>(m_datei);
        } else {
            // A queue that is gone or rejects jobs fails here, before anything is drawn.
            const printservice::Check k = printservice::CheckAccepting(m_name);
            if (!k.ok) {
                qWarning("Printer %s: %s", qUtf8Printable(m_name), qUtf8Printable(k.reason));
                return kDruckerFehler;
            }
            // A queue job is drawn into memory; only beenden hands it to the print service.
            m_puffer = std::make_unique<QBuffer>();
            m_puffer->open(QIODevice::WriteOnly);
            m_schreiber = std::make_unique<QPdfWriter>(m_puffer.get());
        }
        m_schreiber->setResolution(kAufloesung);
        m_schreiber->setTitle(auftrag);
        m_schreiber->setCreator(QCoreApplication::applicationName());
        m_schreiber->setPageLayout(seite(quer));
        // When the painter cannot start, writer and buffer are dropped and the empty claimed file
        // removed so its number is free again; 75 for the file device, 482 for a queue.
        if (!m_maler.begin(m_schreiber.get())) {
            m_schreiber.reset();
            m_puffer.reset();
            if (!m_datei.isEmpty())
                QFile::remove(m_datei);
            m_datei.clear();
            return m_pdf ? 75 : kDruckerFehler;
        }
        return 0;
    }
    int neueSeite(bool quer) override
    {
        // The layout is set before newPage so that the new page takes the requested orientation.
        m_schreiber->setPageLayout(seite(quer));
        return m_schreiber->newPage() ? 0 : kDruckerFehler;
    }
    void text(double x, double y, const QString &text, const QFont &schrift, const QColor &farbe) override
    {
        m_maler.setFont(schrift);
        m_maler.setPen(farbe);
        // The print position is the top of the text; Qt draws on the baseline.
        const QFontMetricsF m(schrift, m_schreiber.get());
        // Adding the ascent moves the baseline down so the given y is the top of the line.
        m_maler.drawText(QPointF(x * proCm(), y * proCm() + m.ascent()), text);
    }
    void linie(double x1, double y1, double x2, double y2, const QColor &farbe, double breitePt) override
    {
        m_maler.setPen(stift(farbe, breitePt, true));
        m_maler.drawLine(QPointF(x1 * proCm(), y1 * proCm()), QPointF(x2 * proCm(), y2 * proCm()));
    }
    void rechteck(const QRectF &r, const QColor &farbe, double breitePt, bool gefuellt) override
    {
        // Centimetres become device units; a filled rectangle uses fillRect and has no outline, an
        // outline one clears the brush so no earlier fill shows through.
        const QRectF px(r.left() * proCm(), r.top() * proCm(), r.width() * proCm(), r.height() * proCm());
        if (gefuellt) {
            m_maler.fillRect(px, farbe);
            return;
        }
        m_maler.setPen(stift(farbe, breitePt, false));
        m_maler.setBrush(Qt::NoBrush);
        m_maler.drawRect(px);
    }
    int beenden() override
    {
        // Nothing open: nothing to end, so calling this twice reports no error.
        if (!m_maler.isActive())
            return 0;
        const bool ok = m_maler.end();
        m_schreiber.reset();
        const QString datei = m_datei;
        m_datei.clear();
        if (m_pdf) {
            if (!ok)
                return 75;
            // The finished file is kept in m_abgelegt so ersatzMelden can tell the user where it
            // went.
            m_abgelegt = datei;
            return 0;
        }
        // The document is copied out before the buffer that holds it is released.
        const QByteArray dokument = m_puffer ? m_puffer->data() : QByteArray();
        m_puffer.reset();
        if (!ok)
            return kDruckerFehler;
        const printservice::Submission s = printservice::SubmitPdf(m_name, m_auftrag, m_media, dokument);
        if (s.outcome == printservice::Submission::Printed)
            return 0;
        // Only an Unknown outcome marks the job as possibly printed; Failed means it will not
        // print.
        m_vielleicht = s.outcome == printservice::Submission::Unknown;
        qWarning("Printer %s: job %s: %s", qUtf8Printable(m_name), m_vielleicht ? "may still print" : "not printed",
                 qUtf8Printable(s.reason));
        return kDruckerFehler;
    }
    void abbrechen() override
    {
        // No-op when no job is open, so the destructor and repeated calls are harmless; m_abgelegt
        // of an earlier job stays.
        if (!m_maler.isActive())
            return;
        m_maler.end();
        m_schreiber.reset();
        m_puffer.reset();
        if (!m_datei.isEmpty())
            QFile::remove(m_datei);
        m_datei.clear();
    }

private:
    static constexpr int kAufloesung = 1200;
    // 1200 / 2.54 ≈ 472.44 device units per centimetre.
    static double proCm() { return kAufloesung / 2.54; }
    QPen stift(const QColor &farbe, double breitePt, bool linie) const
    {
        return DruckStift(farbe, breitePt, kAufloesung / 72.0, linie);
    }
    // The page in an orientation. The printer's unprintable edges are given for portrait;
    // turned, each side keeps the larger edge of the two that can come to lie there.
    QPageLayout seite(bool quer) const
    {
        QMarginsF r = m_raender;
        // Example: portrait edges left 3, top 4, right 5, bottom 6 mm turn into landscape left and
        // right max(4, 6) = 6, top and bottom max(3, 5) = 5, so no side loses printable margin.
        if (quer) {
            const double lr = qMax(r.top(), r.bottom());
            const double ou = qMax(r.left(), r.right());
            r = QMarginsF(lr, ou, lr, ou);
        }
        return QPageLayout(m_papier, quer ? QPageLayout::Landscape : QPageLayout::Portrait, r, QPageLayout::Millimeter);
    }

    // Claims the next free number of the folder: NNNN is one above the highest file there,
    // and the file is created exclusively so that two programs never share a name.
    int pdfDateiAnlegen(const QString &auftrag)
    {
        // Returns 0 with m_datei set, or an error number; a folder that cannot be created gives
        // 76.
        const QString ordner = pdfOrdner();
        if (!QDir().mkpath(ordner))
            return 76;
        // A number beyond any count of jobs (a file named by hand) counts as this one, so
        // that the next numbers stay countable.
        constexpr qint64 kGroessteNummer = 999'999'999'999'999;
        // Only names of the form digits (at least four), a dash, anything, ".pdf" count; the
        // digits are read through platform::ganzeZahl with the bounds 0 and kGroessteNummer.
        qint64 hoechste = 0;
        static const QRegularExpression muster(QStringLiteral("^(\\d{4,})-.*\\.pdf$"),
                                               QRegularExpression::CaseInsensitiveOption);
        for (const QString &n : QDir(ordner).entryList(QDir::Files)) {
            const auto m = muster.match(n);
            if (m.hasMatch())
                hoechste = qMax(hoechste, platform::ganzeZahl<qint64>(m.capturedView(1), 0, kGroessteNummer));
        }
        // Example: with 0007-Rechnung.pdf and 0012-Liste.pdf present the first try is
        // 0013-<job>.pdf; a name taken meanwhile moves on to 0014, up to 100 tries, then 75.
        // NewOnly makes the create fail on an existing file.
        for (int versuch = 1; versuch <= 100; ++versuch) {
            const QString pfad = QStringLiteral("%1/%2-%3.pdf")
                                     .arg(ordner)
                                     .arg(hoechste + versuch, 4, 10, QLatin1Char('0'))
                                     .arg(dateiTeil(auftrag));
            QFile f(pfad);
            if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                f.close();
                m_datei = pfad;
                return 0;
            }
            // A failed create where no file exists is no name clash but a real file error,
            // reported with its own number.
            if (!f.exists())
                return DateiFehlerNummer(pfad, true);
        }
        return 75;
    }

    QString m_name, m_port;
    // m_pdf: the file device instead of a queue.
    bool m_pdf;
    Ersatz m_ersatz;
    // True only after a queue job whose submission ended Unknown.
    bool m_vielleicht = false;
    QPageSize m_papier;
    QMarginsF m_raender; // mm, portrait
    QString m_media;     // the paper asked for with each job; empty: the queue's own
    QBuffer m_massPuffer;
    std::unique_ptr<QPdfWriter> m_mass; // measures text at the writer's resolution
    // m_schreiber, m_puffer and an active m_maler exist only while a job is open; m_puffer only
    // for a queue job.
    std::unique_ptr<QPdfWriter> m_schreiber;
    std::unique_ptr<QBuffer> m_puffer;
    QPainter m_maler;
    // m_datei: the file of the open PDF job, else empty; m_auftrag: the open job's title sent with
    // the submission; m_abgelegt: the last finished PDF file.
    QString m_datei, m_auftrag, m_abgelegt;
};

std::unique_ptr<DruckerGeraet> standardGeraet()
{
    // A forced folder always means the PDF device, with no print service asked at all.
    if (!erzwungenerPdfOrdner().isEmpty())
        return std::make_unique<QtGeraet>(pdfGeraet(), true);
    const printservice::QueueList liste = printservice::ListQueues();
    // Without a print service or a printer in it every job still lands somewhere: in a PDF
    // file, and the user is told so.
    if (!liste.reachable)
        return std::make_unique<QtGeraet>(pdfGeraet(), true, DruckerGeraet::KeinDienst);
    // The first queue is taken unless one is marked default; the pointer into liste is only used
    // before liste goes out of scope.
    const printservice::Queue *wahl = liste.queues.isEmpty() ? nullptr : &liste.queues.first();
    for (const printservice::Queue &q : liste.queues) {
        if (q.isDefault) {
            wahl = &q;
            break;
        }
    }
    if (!wahl)
        return std::make_unique<QtGeraet>(pdfGeraet(), true, DruckerGeraet::KeinDrucker);
    auto g = std::make_unique<QtGeraet>(wahl->name, false);
    g->setPort(wahl->location);
    return g;
}

QFont standardSchrift()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(10);
    return f;
}

QStringList zeilenTeile(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    t.replace(u'\n', u'\r');
    return t.split(u'\r');
}

} // namespace

// --- recording device ------------------------------------------------------------------

double DruckAufzeichnung::breite(const QString &text, const QFont &schrift) const
{
    // A fixed estimate independent of the font family: 10 characters at 10 pt give 10 × 10 × 0.02
    // = 2.0 cm.
    return text.size() * schrift.pointSizeF() * 0.02;
}

double DruckAufzeichnung::hoehe(const QFont &schrift) const
{
    // 10 pt gives a line height of 0.5 cm.
    return schrift.pointSizeF() * 0.05;
}

int DruckAufzeichnung::beginnen(const QString &auftrag, bool)
{
    // An injected start error is returned once and cleared; no job is counted for it.
    if (fehlerBeimBeginnen) {
        const int n = fehlerBeimBeginnen;
        fehlerBeimBeginnen = 0;
        return n;
    }
    // Every later step is tagged with this job number and the page, which starts at 1.
    ++auftraege;
    m_seite = 1;
    auftragsNamen << auftrag;
    return 0;
}

int DruckAufzeichnung::neueSeite(bool)
{
    ++m_seite;
    Schritt s;
    s.art = Schritt::Seite;
    s.auftrag = auftraege;
    s.seite = m_seite;
    schritte << s;
    return 0;
}

void DruckAufzeichnung::text(double x, double y, const QString &text, const QFont &schrift, const QColor &farbe)
{
    Schritt s;
    s.art = Schritt::Text;
    s.x = x;
    s.y = y;
    s.text = text;
    s.schrift = schrift.family();
    s.groesse = schrift.pointSizeF();
    s.fett = schrift.bold();
    s.kursiv = schrift.italic();
    s.farbe = farbe;
    s.auftrag = auftraege;
    s.seite = m_seite;
    schritte << s;
}

void DruckAufzeichnung::linie(double x1, double y1, double x2, double y2, const QColor &farbe, double breitePt)
{
    Schritt s;
    s.art = Schritt::Linie;
    s.x = x1;
    s.y = y1;
    s.x2 = x2;
    s.y2 = y2;
    s.farbe = farbe;
    s.stift = DruckStift(farbe, breitePt, 1.0, true);
    s.auftrag = auftraege;
    s.seite = m_seite;
    schritte << s;
}

void DruckAufzeichnung::rechteck(const QRectF &r, const QColor &farbe, double breitePt, bool gefuellt)
{
    Schritt s;
    s.art = Schritt::Rechteck;
    s.x = r.left();
    s.y = r.top();
    s.x2 = r.right();
    s.y2 = r.bottom();
    s.farbe = farbe;
    s.stift = DruckStift(farbe, breitePt, 1.0, false);
    s.gefuellt = gefuellt;
    s.auftrag = auftraege;
    s.seite = m_seite;
    schritte << s;
}

int DruckAufzeichnung::beenden()
{
    // The end step is recorded even when an injected end error is returned; beendet counts only
    // successful ends.
    Schritt s;
    s.art = Schritt::Ende;
    s.auftrag = auftraege;
    s.seite = m_seite;
    schritte << s;
    if (fehlerBeimBeenden) {
        const int n = fehlerBeimBeenden;
        fehlerBeimBeenden = 0;
        return n;
    }
    ++beendet;
    return 0;
}

void DruckAufzeichnung::abbrechen()
{
    Schritt s;
    s.art = Schritt::Abbruch;
    s.auftrag = auftraege;
    s.seite = m_seite;
    schritte << s;
}

// auftrag 0 takes the texts of all jobs.
QStringList DruckAufzeichnung::texte(int auftrag) const
{
    QStringList t;
    for (const Schritt &s : textSchritte(auftrag))
        t << s.text;
    return t;
}

QList<DruckAufzeichnung::Schritt> DruckAufzeichnung::textSchritte(int auftrag) const
{
    QList<Schritt> t;
    for (const Schritt &s : schritte) {
        if (s.art == Schritt::Text && (auftrag == 0 || s.auftrag == auftrag))
            t << s;
    }
    return t;
}

// The device list and chosen device name stay.
void DruckAufzeichnung::leeren()
{
    schritte.clear();
    auftragsNamen.clear();
    auftraege = beendet = 0;
    m_seite = 0;
}

// --- the printer -------------------------------------------------------------------------

Drucker::Drucker()
    : m_schrift(standardSchrift())
{
}

Drucker::~Drucker() = default;

DruckerGeraet &Drucker::geraet()
{
    // Created on first use, so a Drucker that never prints or measures never asks the print
    // service.
    if (!m_geraet)
        m_geraet = standardGeraet();
    return *m_geraet;
}

QString Drucker::DeviceName()
{
    return geraet().name();
}

QString Drucker::Port()
{
    return geraet().port();
}

QList<DruckerInfo> Drucker::Geraete()
{
    // The recording device answers with its own prepared list.
    if (auto *a = dynamic_cast<DruckAufzeichnung *>(m_geraet.get()))
        return a->liste;
    QList<DruckerInfo> liste;
    if (erzwungenerPdfOrdner().isEmpty()) {
        const printservice::QueueList queues = printservice::ListQueues();
        for (const printservice::Queue &q : queues.queues)
            liste << DruckerInfo{q.name, q.location};
        // A print service that does not answer keeps the current printer in the list, so
        // that a print on it fails and is reported instead of going elsewhere unasked.
        if (!queues.reachable && m_geraet && m_geraet->name() != pdfGeraet())
            liste << DruckerInfo{m_geraet->name(), m_geraet->port()};
    }
    // The PDF device is always offered, last.
    liste << DruckerInfo{pdfGeraet(), pdfOrdner()};
    return liste;
}

bool Drucker::GeraetWaehlen(const QString &name)
{
    if (auto *a = dynamic_cast<DruckAufzeichnung *>(m_geraet.get())) {
        // Only names of the recording's list are taken; an open job is ended before the name
        // changes.
        for (const DruckerInfo &i : a->liste) {
            if (i.name == name) {
                EndDoc();
                a->geraetName = i.name;
                a->geraetPort = i.port;
                return true;
            }
        }
        return false;
    }
    if (name.trimmed().isEmpty())
        return false;
    // The current device is kept as is, and an open job on it continues.
    if (name == DeviceName())
        return true;
    // With a forced folder only the PDF device can be chosen.
    if (!erzwungenerPdfOrdner().isEmpty())
        return name == pdfGeraet();
    // An open job is finished on the old device before it is replaced.
    EndDoc();
    if (name == pdfGeraet()) {
        m_geraet = std::make_unique<QtGeraet>(name, true);
        return true;
    }
    // A queue that has gone since it was listed is still taken: its job then fails at the
    // start and is reported, rather than printed on another printer.
    QString ort;
    for (const printservice::Queue &q : printservice::ListQueues().queues) {
        if (q.name == name)
            ort = q.location;
    }
    auto g = std::make_unique<QtGeraet>(name, false);
    g->setPort(ort);
    m_geraet = std::move(g);
    return true;
}

void Drucker::GeraetSetzen(std::unique_ptr<DruckerGeraet> geraet)
{
    // The old device is destroyed without beenden; a QtGeraet drops its open job in its
    // destructor.
    m_offen = false;
    m_geraet = std::move(geraet);
}

void Drucker::DruckbefehlBeginnt()
{
    // A new print command asks the print service again and forgets the answer given to a silent
    // service.
    printservice::AskAgain();
    m_stummAntwort = 0;
    // A PDF device chosen because of Ersatz is dropped between jobs, so the next use looks for a
    // printer again.
    if (!m_offen && m_geraet && m_geraet->ersatz() != DruckerGeraet::KeinErsatz)
        m_geraet.reset();
}

void Drucker::Zuruecksetzen()
{
    // The open job is dropped first, before the device that holds it is destroyed.
    KillDoc();
    m_geraet.reset();
    DruckbefehlBeginnt();
    FehlerLoeschen();
    m_quer = false;
    m_scaleLeft = m_scaleTop = 0;
    m_x = m_y = 0;
    m_linienBreite = 0.75;
    m_schrift = standardSchrift();
    m_farbe = Qt::black;
    m_auftragsName.clear();
    m_ersatzGemeldet = false;
}

void Drucker::setOrientation(int o)
{
    // 2 means landscape; any other value portrait.
    m_quer = o == 2;
}

void Drucker::SkalaZentimeter()
{
    m_scaleLeft = m_scaleTop = 0;
}

double Drucker::ScaleWidth()
{
    return geraet().flaeche(m_quer).width();
}

double Drucker::ScaleHeight()
{
    return geraet().flaeche(m_quer).height();
}

void Drucker::setFontName(const QString &name)
{
    if (!name.trimmed().isEmpty())
        m_schrift.setFamily(name.trimmed());
}

void Drucker::setFontSize(double punkte)
{
    if (punkte > 0)
        m_schrift.setPointSizeF(punkte);
}

void Drucker::setSchrift(const QString &name, double punkte, bool fett, bool kursiv)
{
    setFontName(name);
    setFontSize(punkte);
    m_schrift.setBold(fett);
    m_schrift.setItalic(kursiv);
    m_schrift.setUnderline(false);
}

double Drucker::TextWidth(const QString &text)
{
    // The widest line counts: "ab\ncdef" measures as "cdef".
    double breit = 0;
    for (const QString &z : zeilenTeile(text))
        breit = qMax(breit, geraet().breite(z, m_schrift));
    return breit;
}

double Drucker::TextHeight(const QString &text)
{
    // Lines times line height: "a\nb" gives 2 × hoehe, an empty text still one line.
    return zeilenTeile(text).size() * geraet().hoehe(m_schrift);
}

bool Drucker::bereit()
{
    // A held error blocks all output until it is reported or cleared, so one failed job does not
    // open a second one.
    if (m_fehler)
        return false;
    if (m_offen)
        return true;
    QString name = m_auftragsName.trimmed();
    // The explicit job name serves one job only; the next job falls back to the preset name, then
    // "Druck".
    m_auftragsName.clear();
    if (name.isEmpty())
        name = PresetName().trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Druck");
    const int nummer = geraet().beginnen(name, m_quer);
    if (nummer) {
        fehler(nummer);
        return false;
    }
    m_offen = true;
    m_seiteLeer = true;
    return true;
}

void Drucker::fehler(int nummer)
{
    // Only an open job is dropped; the device is not created for this.
    if (m_offen)
        geraet().abbrechen();
    m_offen = false;
    // The first error wins; later ones only close the job. A 482 while the service is silent, and
    // a job that may still print, are noted for FehlerMelden.
    if (!m_fehler) {
        m_fehler = nummer;
        m_fehlerStumm = nummer == kDruckerFehler && printservice::Silent();
        m_fehlerUngewiss = geraet().vielleichtGedruckt();
    }
}

void Drucker::zeilenende()
{
    m_x = m_scaleLeft;
    m_y += geraet().hoehe(m_schrift);
}

void Drucker::ausgeben(const QString &text, bool mitZeilenende)
{
    // Each part but the last ends with a line end; empty parts draw nothing but still move down.
    const QStringList teile = zeilenTeile(text);
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const QString &t = teile[i];
        if (!t.isEmpty()) {
            if (bereit()) {
                // Like the classic printer: a line that would pass the bottom goes onto a new page.
                const double hoehe = geraet().hoehe(m_schrift);
                // Example: printable height 28.7 cm, y 28.4 and a line of 0.5 cm give 28.9 > 28.7,
                // so a new page. An empty page is not turned, so one line taller than the page
                // never produces blank pages; 1e-9 lets a line ending exactly at the bottom fit.
                if (m_y - m_scaleTop + hoehe > ScaleHeight() + 1e-9) {
                    if (!m_seiteLeer) {
                        const int nummer = geraet().neueSeite(m_quer);
                        if (nummer)
                            fehler(nummer);
                    }
                    m_y = m_scaleTop;
                }
                // A failed page turn has closed the job, so nothing is drawn.
                if (m_offen) {
                    geraet().text(m_x - m_scaleLeft, m_y - m_scaleTop, t, m_schrift, m_farbe);
                    m_seiteLeer = false;
                }
            }
            // The cursor advances even when nothing could be drawn, so later positions stay where
            // the layout expects them.
            m_x += geraet().breite(t, m_schrift);
        }
        if (i + 1 < teile.size())
            zeilenende();
    }
    if (mitZeilenende)
        zeilenende();
}

void Drucker::Print(const QString &text)
{
    ausgeben(text, true);
}

void Drucker::PrintOhneZeilenende(const QString &text)
{
    ausgeben(text, false);
}

void Drucker::Linie(double x1, double y1, double x2, double y2)
{
    if (bereit()) {
        geraet().linie(x1 - m_scaleLeft, y1 - m_scaleTop, x2 - m_scaleLeft, y2 - m_scaleTop, m_farbe, m_linienBreite);
        m_seiteLeer = false;
    }
    // The cursor moves to the end point even when the job could not open.
    m_x = x2;
    m_y = y2;
}

void Drucker::Rechteck(double x1, double y1, double x2, double y2, bool gefuellt)
{
    if (bereit()) {
        const QRectF r = QRectF(QPointF(x1 - m_scaleLeft, y1 - m_scaleTop), QPointF(x2 - m_scaleLeft, y2 - m_scaleTop))
                             .normalized();
        geraet().rechteck(r, m_farbe, m_linienBreite, gefuellt);
        m_seiteLeer = false;
    }
    m_x = x2;
    m_y = y2;
}

void Drucker::NewPage()
{
    // Without an open job only the cursor moves, so a NewPage before the first output adds no
    // blank page.
    if (m_offen && !m_fehler) {
        const int nummer = geraet().neueSeite(m_quer);
        if (nummer)
            fehler(nummer);
        m_seiteLeer = true;
    }
    m_x = m_scaleLeft;
    m_y = m_scaleTop;
}

void Drucker::EndDoc()
{
    if (m_offen) {
        // Cleared before beenden, so an error from it does not abort the job a second time.
        m_offen = false;
        const int nummer = geraet().beenden();
        // m_uebergeben counts jobs handed over, including those that failed but may still print.
        if (!nummer || geraet().vielleichtGedruckt())
            ++m_uebergeben;
        if (nummer)
            fehler(nummer);
        else if (geraet().ersatz() != DruckerGeraet::KeinErsatz)
            ersatzMelden();
    }
    m_x = m_scaleLeft;
    m_y = m_scaleTop;
}

// Once per run: the print service could not be reached or had no printer when the printer
// was chosen, so the jobs go to PDF files; the user learns that and where they are.
void Drucker::ersatzMelden()
{
    // Reported once per run, until Zuruecksetzen clears the flag.
    if (m_ersatzGemeldet)
        return;
    m_ersatzGemeldet = true;
    const bool keinDrucker = geraet().ersatz() == DruckerGeraet::KeinDrucker;
    const QString datei = geraet().ablage();
    platform::MsgBox(QStringLiteral("Es ist kein Drucker erreichbar: ")
                         + (keinDrucker ? QStringLiteral("Im Druckdienst ist kein Drucker eingerichtet.")
                                        : QStringLiteral("Der Druckdienst antwortet nicht."))
                         + QStringLiteral("~~Der Ausdruck wurde als PDF-Datei »") + QFileInfo(datei).fileName()
                         + QStringLiteral("« im Ordner »") + QDir::toNativeSeparators(QFileInfo(datei).absolutePath())
                         + QStringLiteral("« gespeichert; weitere Ausdrucke landen ebenfalls dort, solange kein "
                                          "Drucker erreichbar ist.~~")
                         + (keinDrucker ? QStringLiteral("Tipp: Ist der Drucker im Druckdienst eingerichtet?")
                                        : QStringLiteral("Tipp: Ist der Druckdienst gestartet?")),
                     platform::vbExclamation, QStringLiteral("Kein Drucker erreichbar"));
}

void Drucker::KillDoc()
{
    // m_geraet is used directly so that dropping a job never creates a device.
    if (m_offen && m_geraet)
        m_geraet->abbrechen();
    m_offen = false;
    m_x = m_scaleLeft;
    m_y = m_scaleTop;
}

int Drucker::FehlerMelden(const QString &kontext)
{
    // Returns 0 when there is nothing to report; the error is cleared before the box so output can
    // resume afterwards.
    if (!m_fehler)
        return 0;
    const int nummer = m_fehler;
    const bool stumm = m_fehlerStumm;
    const bool ungewiss = m_fehlerUngewiss;
    FehlerLoeschen();
    ++m_gemeldet;
    // A silent print service fails the rest of the command at once: told once is enough.
    if (stumm && m_stummAntwort && !ungewiss)
        return m_stummAntwort;
    QString text = kontext;
    if (ungewiss)
        text += QStringLiteral("~~Der Druckdienst hat den Ausdruck erhalten, danach aber nicht mehr geantwortet: "
                               "Er kann trotzdem noch gedruckt werden, sobald der Druckdienst wieder antwortet.");
    const int antwort = ::FehlerMelden(nummer, text);
    if (stumm)
        m_stummAntwort = antwort;
    return antwort;
}

Drucker &Printer()
{
    // One Drucker for the program; the clean-up routine is registered once, and only when an
    // application object exists.
    static Drucker drucker;
    static const bool aufgeraeumt = [] {
        // A job still open when the program ends is sent; the device goes before Qt does.
        if (QCoreApplication::instance())
            qAddPostRoutine([] {
                // An open job is sent, then the device destroyed while Qt is still there.
                Printer().EndDoc();
                Printer().Zuruecksetzen();
            });
        return true;
    }();
    Q_UNUSED(aufgeraeumt);
    return drucker;
}

DruckAufzeichnung &DruckerAufzeichnen()
{
    // The returned recording belongs to Printer() and stays valid until its device is replaced or
    // reset.
    auto geraet = std::make_unique<DruckAufzeichnung>();
    DruckAufzeichnung &a = *geraet;
    Printer().Zuruecksetzen();
    Printer().GeraetSetzen(std::move(geraet));
    return a;
}
