// The progress window's "Cancelar" while a long computation runs on the
// interface thread: the user's click on it, Esc in any window of the program
// or the progress window's close box ask the core to stop
// (PedirCancelacion, platform/progreso.h); meanwhile no other input reaches
// the program's windows, save a message box the computation itself opens.
#pragma once

#include "platform/progreso.h"

#include <QElapsedTimer>
#include <QObject>

class QPushButton;
class QWidget;
class QWindow;

// While it lives, the progress goes on to the indicator installed before it
// (the progress window's drawing) and the progress window shows a
// "Cancelar" button; the user's input is taken at each call of the
// bar (at most every INTERVALO_MS) and between the points of a sweep.  The
// request to stop is cleared when it is made.  One inside another does
// nothing (the outer one stands for the whole job).
class ProgresoCancelable final : public IndicadorProgreso, public QObject {
public:
    static constexpr int INTERVALO_MS = 15;

    explicit ProgresoCancelable(QWidget* ventana_progreso);
    ~ProgresoCancelable() override;
    void Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo) override;
    void Quita() override;
    // Takes the user's input; true once a request to stop was made.
    bool Cancelado() override;
    QPushButton* Boton() const { return boton_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Escuchar();
    // The event goes to the progress window (or its button).
    bool DelProgreso(QObject* objeto) const;

    bool activo_ = false; // false inside another, or without a progress window
    IndicadorProgreso* anterior_ = nullptr;
    QWidget* ventana_ = nullptr;
    QPushButton* boton_ = nullptr;
    QWindow* modal_ = nullptr; // the modal window open when the job began
    QElapsedTimer escuchado_;
};
