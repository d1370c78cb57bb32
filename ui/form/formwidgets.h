#pragma once
// The two control kinds Qt has no ready widget for: a label that always shows
// its whole caption in its fixed box, and a canvas with a backdrop picture
// whose painting and clicks go to handlers.

#include <QLabel>
#include <QPixmap>
#include <functional>

class FormLabel : public QLabel {
    Q_OBJECT
public:
    // How the caption fits its box with the current font.
    enum class Fit {
        Natural,   // as set: wrapped when multi-line
        Condensed, // one line, the regular face drawn a little narrower
        Narrow,    // one line in the narrow face of the family
        Squeezed,  // one line in the narrow face, drawn compressed to the width
    };

    explicit FormLabel(QWidget* parent = nullptr);

    // 0 left, 1 centred, 2 right, as forms give it.
    void setTextAlign(int align);
    int textAlign() const { return m_align; }
    void setMultiline(bool multiline);
    bool multiline() const { return m_multiline; }

    Fit fit() const;
    // Where the caption's text is drawn, in the label's coordinates.
    QRect inkRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont narrowFont() const;
    // The font a fit draws with, and the horizontal scale it needs.
    QFont fitFont(Fit how) const;
    qreal fitScale(Fit how) const;

    int m_align = 2;
    bool m_multiline = true;
};

class FormCanvas : public QWidget {
    Q_OBJECT
public:
    explicit FormCanvas(QWidget* parent = nullptr);

    // Drawn before the paint handler, scaled to nothing: top-left at (0, 0).
    void setBackdrop(const QPixmap& picture);
    const QPixmap& backdrop() const { return m_backdrop; }

    // Set by the form's event binding.
    std::function<void(QPainter&, const QRect&)> onPaint;
    // Returns true when the click was handled.
    std::function<bool(QPoint)> onMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap m_backdrop;
};
