#pragma once

#include <QRectF>

class QPainter;

// A bust in profile, facing left, described by a handful of features so that
// every president gets his own recognisable head on coins and banknotes.

enum class Hair {
    Wig,        // 18th-century: combed back, side roll, queue at the nape
    Powdered,   // natural hair brushed back, no queue
    BaldFringe, // bald crown, hair only at the back and sides
    SweptUp,    // tall shock of hair standing up from the forehead
    LongBack,   // combed back and long down to the collar
    Curly,      // full, wavy
    Parted,     // short, side-parted, close to the skull
    Cropped     // very short
};
enum class Nose { Straight, Aquiline, Upturned, Large };
enum class Whiskers { None, Short, Long, MuttonChops, Bushy };
enum class Moustache { None, Small, Bushy, Handlebar };
enum class Beard { None, ChinCurtain, Short, Medium, Long };
enum class Glasses { None, PinceNez, Round, Rimless };
enum class Dress { Jabot, Stock, WingCollar, SuitAndTie, HighCollar };
enum class Shade { Dark, Grey, White }; // hair colour, shows only on banknotes

struct BustFeatures
{
    const char *inscription; // name in capitals as struck on the coin
    Hair hair;
    double hairline; // 0 full and low .. 1 receded far back
    double volume;   // 0 flat .. 1 big hair
    Nose nose;
    double noseLength; // bust units, about 4..9
    double chin;       // forward jut of the chin, -2..3
    double fullness;   // 0 lean .. 1 heavy jowls and double chin
    Whiskers whiskers;
    Moustache moustache;
    Beard beard;
    Glasses glasses;
    Dress dress;
    double age; // 0 young .. 1 old: lines on the face
    Shade shade;
    bool ribbon; // bow on the queue
    double brow; // 0 light .. 1 heavy eyebrows
    // Shape of the face beyond the nose and chin.
    double face = 0;   // -1 short and round .. 1 long
    double jaw = 0.5;  // 0 narrow .. 1 broad and square
    double ears = 0;   // 0 ordinary .. 1 large
    double tilt = 0;   // degrees the chin is raised
    bool wavy = false; // wavy rather than slick hair
    bool smile = false;
    bool thinLips = false;
    double forehead = 0; // -1 sloping back .. 1 high and upright
};

enum class BustStyle {
    Gold,     // struck relief lit from the upper left
    Engraving // grey tones and black lines, to be turned into hatching
};

const BustFeatures &presidentBust(int row); // rows 0..35
int presidentBustCount();
const BustFeatures &hamiltonBust();
const BustFeatures &franklinBust();

// Draws the bust into box (the bust is designed on a 100 x 100 square; the
// bottom edge is the cut of the shoulders). pixelsPerUnitHint is the device
// pixel size of one bust unit, used to keep relief edges about a pixel wide.
void drawBust(QPainter &painter, const BustFeatures &features, const QRectF &box, BustStyle style,
              double devicePixelsPerUnit);
