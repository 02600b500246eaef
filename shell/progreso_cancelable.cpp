#include "shell/progreso_cancelable.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

namespace {

// The one that stands for the job under way.
ProgresoCancelable* en_curso = nullptr;

} // namespace

ProgresoCancelable::ProgresoCancelable(QWidget* ventana_progreso)
{
    if (en_curso || !ventana_progreso)
        return;
    activo_ = true;
    en_curso = this;
    anterior_ = IndicadorProgresoActual();
    ventana_ = ventana_progreso;
    modal_ = QGuiApplication::modalWindow();
    OlvidarCancelacion();
    boton_ = new QPushButton(QStringLiteral("Cancelar"), ventana_);
    boton_->setObjectName(QStringLiteral("Cancelar"));
    boton_->setToolTip(QStringLiteral("Detiene el cálculo (Esc)"));
    boton_->setGeometry(80, 50, 75, 26);
    boton_->show();
    connect(boton_, &QPushButton::clicked, this, [] { PedirCancelacion(); });
    InstalarIndicadorProgreso(this);
    qApp->installEventFilter(this);
    escuchado_.start();
}

ProgresoCancelable::~ProgresoCancelable()
{
    if (!activo_)
        return;
    qApp->removeEventFilter(this);
    InstalarIndicadorProgreso(anterior_);
    delete boton_;
    // The job is over, stopped or not: the next one starts afresh.
    OlvidarCancelacion();
    en_curso = nullptr;
}

void ProgresoCancelable::Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo)
{
    anterior_->Barra(mensaje, progreso, maximo);
    // The click on "Cancelar" reaches the button between two steps.
    if (progreso <= 1 || escuchado_.elapsed() >= INTERVALO_MS)
        Escuchar();
}

void ProgresoCancelable::Quita()
{
    anterior_->Quita();
}

bool ProgresoCancelable::Cancelado()
{
    Escuchar();
    return CancelacionPedida();
}

void ProgresoCancelable::Escuchar()
{
    escuchado_.restart();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool ProgresoCancelable::DelProgreso(QObject* objeto) const
{
    QWindow* ventana = qobject_cast<QWindow*>(objeto);
    if (!ventana)
        if (auto* w = qobject_cast<QWidget*>(objeto))
            ventana = w->window()->windowHandle();
    return ventana && ventana == ventana_->windowHandle();
}

bool ProgresoCancelable::eventFilter(QObject* objeto, QEvent* evento)
{
    // A message box the computation opened takes its input as usual (Qt's
    // modality keeps the other windows out meanwhile).
    if (QGuiApplication::modalWindow() != modal_)
        return false;
    switch (evento->type()) {
    case QEvent::Close:
        // The progress window's close box stops the job; the window goes
        // when the job does.
        if (!DelProgreso(objeto))
            return false;
        PedirCancelacion();
        evento->ignore();
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
            PedirCancelacion();
            return true;
        }
        return !DelProgreso(objeto);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // Mouse and keys reach a window before its widgets: those for the
        // progress window go on to its button, the others stop here.
        return !DelProgreso(objeto);
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
        // No command starts while the job runs.
        return true;
    default:
        return false;
    }
}
