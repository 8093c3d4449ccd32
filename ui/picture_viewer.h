#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A picture box: a 2-pixel sunken border around a picture drawn unscaled
// from the inner top-left corner. Showing a picture resizes the box to the
// picture plus its border, keeping the top-left corner; showing no picture
// leaves only the background colour.
class PictureViewer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BorderWidth = 2;

    PictureViewer(const QColor &background, QWidget *parent);

    void SetPicture(const QImage &picture, const QString &description);
    QImage Picture() const { return picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void DrawPicture(QPainter &painter);

    QImage picture;
    QImage scaledPicture; // the picture smoothly fitted to the device pixels it last covered
};
