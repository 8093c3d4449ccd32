#pragma once

#include <QImage>
#include <QSize>
#include <QString>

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
QImage drawCoin(int row, const Fonts &fonts, int scale);

constexpr int BanknoteWidth = 300;
int banknoteHeight(int note);
QImage drawBanknote(int note, const Fonts &fonts, int scale);

QImage drawBurger(int size);
