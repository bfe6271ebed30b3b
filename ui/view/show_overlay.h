// What the show's windows paint over or around the surface: the comment as
// a caption for the audience, and the presenter's notes while the audience
// screen runs.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

// The caption's band along the bottom of `picture`: wide letters sized to the
// picture, wrapped, at most half the picture high. Empty for empty text.
QRect CaptionBand(const QRect& picture, const QString& text);
// The caption's letters: smaller for a long text, so that it fits the band.
QFont CaptionFont(const QRect& picture, const QString& text);

// The small sign in a corner of the fullscreen show that the automatic run
// goes on (a triangle) or is held (two bars).
enum class RunMark { None, Running, Held };
QRect RunMarkRect(const QRect& area);
void PaintRunMark(QPainter& painter, const QRect& area, RunMark mark);
// The comment in white on a dark band along the bottom of `picture`.
void PaintCaption(QPainter& painter, const QRect& picture, const QString& text);

// Height of the notes band for `lines` lines.
int NotesHeight(int lines);
// Lines of text on a dark band filling `band`.
void PaintNotes(QPainter& painter, const QRect& band, const QStringList& lines);
