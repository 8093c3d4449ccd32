#pragma once

#include <QIcon>
#include <QPixmap>
#include <QtGlobal>

#include <vector>

// Every picture of the quiz, compiled into the program and decoded once.
// Coins and banknotes are looked up by the numbers in image_numbers.h.
class ImageCatalogue
{
public:
    // Chooses the double-resolution pictures when the application's screens
    // have a device pixel ratio above 1.
    ImageCatalogue();
    // For a given device pixel ratio; pictures keep their 1x logical size.
    explicit ImageCatalogue(qreal devicePixelRatio);

    QPixmap Coin(int number) const;     // 0..35; EmptyImage or out of range gives a null pixmap
    QPixmap Banknote(int number) const; // 0..6; out of range gives a null pixmap
    QIcon WindowIcon() const;

private:
    std::vector<QPixmap> coins_;
    std::vector<QPixmap> banknotes_;
    QIcon icon_;
};
