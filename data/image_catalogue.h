#pragma once

#include <QIcon>
#include <QImage>
#include <QtGlobal>

#include <future>
#include <vector>

// Every picture of the quiz, compiled into the program and decoded once into
// compact images: coins 8-bit indexed with a transparent colour, banknotes
// 24-bit. Decoding runs on a second thread from construction on; the first
// look-up waits for it, so whoever owns the catalogue has all pictures from
// then on. Coins and banknotes are looked up by the numbers in image_numbers.h.
class ImageCatalogue
{
public:
    // Chooses the double-resolution pictures when the application's screens
    // have a device pixel ratio above 1.
    ImageCatalogue();
    // For a given device pixel ratio; pictures keep their 1x logical size.
    explicit ImageCatalogue(qreal devicePixelRatio);

    QImage Coin(int number) const;     // 0..35; EmptyImage or out of range gives a null image
    QImage Banknote(int number) const; // 0..6; out of range gives a null image
    // Made on the calling thread, which must be the GUI thread: icons hold pixmaps.
    QIcon WindowIcon() const;

    struct Pictures
    {
        std::vector<QImage> coins;
        std::vector<QImage> banknotes;
        std::vector<QImage> iconSizes;
    };

private:
    std::shared_future<Pictures> pictures_;
};
