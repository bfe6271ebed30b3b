// What the show's windows paint over or around the surface: the comment as
// a caption for the audience, and the presenter's notes while the audience
// screen runs.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

// The caption's band along the bottom of `picture`: wide letters sized to the
// picture, wrapped, at most half the picture high. Empty for empty text.
QRect CaptionBand(const QRect& picture, const QString& text);
// The comment in white on a dark band along the bottom of `picture`.
void PaintCaption(QPainter& painter, const QRect& picture, const QString& text);

// Height of the notes band for `lines` lines.
int NotesHeight(int lines);
// Lines of text on a dark band filling `band`.
void PaintNotes(QPainter& painter, const QRect& band, const QStringList& lines);
