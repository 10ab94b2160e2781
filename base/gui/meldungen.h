#pragma once
// The window part of the message facades. Every program calls FensterDiensteEinrichten
// once, right after creating its QApplication: it loads Qt's German texts, installs the
// real message and input boxes (not under QUENDRA_DIALOGE=auto), the sound player, the
// mouse pointer, the screen figures of the error protocol, the opener of links and files,
// the behaviour of every combo box (base/gui/kombifelder.h), plain text in every label
// (base/gui/textquellen.h), and every service added with FensterDienstAnmelden.
#include <QString>

#include <functional>

void FensterDiensteEinrichten();

// Adds a window service that FensterDiensteEinrichten installs (at once when the
// services are already installed).
void FensterDienstAnmelden(std::function<void()> einrichten);

// The real boxes (what the facade shows when installed). Text line breaks: CR LF, LF
// or "~". German button texts; the answer codes of platform::MsgBox.
int MeldungsFensterZeigen(const QString &text, int flags, const QString &titel);
// A null QString for cancel.
QString EingabeFensterZeigen(const QString &frage, const QString &titel, const QString &vorschlag);
