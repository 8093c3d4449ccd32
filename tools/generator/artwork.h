#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class Portrait;

// Fonts come from fixed files so the pictures do not depend on which fonts
// fontconfig happens to prefer on the machine that regenerates them.
struct Fonts
{
    QString sans;  // Liberation Sans
    QString serif; // Liberation Serif
};
Fonts loadFonts(const QString &directory);

// Coins: the frame of row r is coinFrameSize(r); the canvas is always 99 x 99.
constexpr int CoinCanvas = 99;
QSize coinFrameSize(int row);

struct CoinFace
{
    const Portrait &portrait;
    QString inscription; // the name in capitals, along the upper rim
    QSize frame;         // the coin fills it
    QString numeral;     // struck small in the empty field beside the bust; may be empty
};
QImage drawCoin(const CoinFace &face, const Fonts &fonts, int scale);

constexpr int BanknoteWidth = 300;
constexpr int BanknoteCount = 7;
int banknoteHeight(int note);
// The president row whose drawing a note's portrait is, or -1 for a face
// that has its own drawing (Hamilton, Franklin).
int banknotePortraitRow(int note);
QImage drawBanknote(int note, const Portrait &portrait, const Fonts &fonts, int scale);
// The engraved portrait alone, as on a note: an oval of the given size in
// note pixels, drawn at scale device pixels per note pixel.
QSizeF banknoteOvalSize(int note);
QImage engravedPortrait(const Portrait &portrait, QSizeF oval, int scale);

QImage drawBurger(int size);
