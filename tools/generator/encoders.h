#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Writers for the final picture formats. Everything is a pure function of the
// pixels so that regenerating the pictures gives the same bytes.

// A coin on a transparent background becomes a one-frame GIF89a: the edge is
// blended over the viewer's white background, the rest is reduced to a
// few colours by giflib's median-cut quantizer, and fully outside pixels get the
// 256th, transparent, entry. The frame sits at the top left of the canvas.
QByteArray encodeCoinGif(const QImage &coin, QSize canvas);

// Baseline JPEG through Qt's writer with a fixed quality and no metadata.
QByteArray encodeJpeg(const QImage &image, int quality);

// A single 8-bit (256-colour) Windows icon; pixels less than half covered
// are left transparent by the AND mask.
QByteArray encodeIco8(const QImage &icon);

bool writeFile(const QString &path, const QByteArray &bytes);
