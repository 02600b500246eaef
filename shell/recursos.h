// The program's pictures by resource name: the icons "ICON_1",
// "ICON_GRAFICA", "ICON_AYUDA", the wait cursor "CURSOR_TIEMPO" and the
// pictures "BITMAP_PRESENTA" and "BITMAP_ACERCADE".
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>

QIcon LoadIcon(const char* nombre);
QCursor LoadCursor(const char* nombre);
// The picture at its own size (empty when there is none by that name).
QImage LoadBitmap(const char* nombre);

// The wait cursor "CURSOR_TIEMPO" over the whole program while it lives.
class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};
