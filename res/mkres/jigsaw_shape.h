// The jigsaw piece of the cover templates and the icon, in template pixels.
// Its 250 x 250 body starts at (0, 0); the right and bottom edges carry a knob
// that reaches up to 50 pixels further, the left and top edges the matching
// socket. The show draws tiles 250 template pixels apart (template width less
// its 50-pixel margin), so each knob fills its neighbour's socket exactly.
#pragma once

constexpr double kPieceStep = 250;
constexpr int kTemplateSize = 300;

// Signed distance to the piece's outline, negative inside.
double PieceDistance(double x, double y);

// How far a tile paints beyond its piece on the right and bottom sides, knobs
// included. Scaling samples neighbouring tiles at slightly different points,
// so a knob and its socket would leave slivers of picture between them; the
// neighbours to the right and below are drawn later and cover this margin.
constexpr double kPieceBleed = 4;

// Signed distance to the area a tile paints: the piece with its bleed.
double PaintedDistance(double x, double y);
