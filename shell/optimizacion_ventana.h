// "Optimizar..." in the windowed program: the dialog that states the
// problem (the variables with their bounds, the ties, the goals over their
// bands, the algorithm, the budget and the seed), runs the optimiser
// (optimizacion/optimizador.h) on a thread of its own while the window goes
// on, and shows the best objective after each evaluation and the current
// best values as they come.  The dialog only edits the problem and calls the
// core; the main window applies the result.
#pragma once

#include "graphics/optimizacion_grafica.h"
#include "optimizacion/optimizador.h"

#include <QDialog>
#include <QWidget>

#include <memory>
#include <thread>

struct Analisis;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The live plot: graphics/optimizacion_grafica.h on the widget.
class GraficaOptimizacion : public QWidget {
    Q_OBJECT
public:
    explicit GraficaOptimizacion(QWidget* duenyo);
    void Mostrar(CuadroOptimizacion cuadro);
    const CuadroOptimizacion& Cuadro() const { return cuadro_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    CuadroOptimizacion cuadro_;
};

// The dialog "DIALOG_OPT".  Its buttons: "Optimizar" reads the tables (the
// first fault in a "Datos incorrectos:" box, then the core's checks) and
// starts the run on a copy of the antenna; "Cancelar" asks the run to stop,
// which keeps the best found so far; "Aplicar", once a run has ended with
// a better antenna, ends the dialog accepted; "Cerrar" ends it rejected
// (stopping a run first); Esc during a run is "Cancelar", otherwise
// "Cerrar".  The antenna the dialog is given is only read,
// before the run starts.
class DialogoOptimizar : public QDialog {
    Q_OBJECT
public:
    static constexpr int INTERVALO_CUADRO_MS = 40;

    // `anterior`: the problem of an earlier opening, shown again when the
    // antenna still has every parameter it names (otherwise, and without
    // it, a first problem for the antenna).
    DialogoOptimizar(QWidget* duenyo, const Analisis& an, const ProblemaOptimizacion* anterior = nullptr);
    ~DialogoOptimizar() override;

    // The problem of the last run, and its result (for "Aplicar").
    const ProblemaOptimizacion& Problema() const { return problema_; }
    const ResultadoOptimizacion& Resultado() const { return resultado_; }
    bool EnCurso() const { return static_cast<bool>(hilo_); }
    // True when a run has ended with values to apply.
    bool HayResultado() const { return hay_resultado_; }
    GraficaOptimizacion* Grafica() const { return grafica_; }

    // The buttons' work.
    void Empezar();
    void Cancelar();
    // Reads the tables into *p; false after the message of the first fault.
    bool LeerProblema(ProblemaOptimizacion* p);

protected:
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

private:
    struct Avance;
    struct Servicios;
    // A row for parameter `parametro` (its index in the list).
    void AnadirVariable(int parametro);
    void PrimerProblema();
    // Fills the tables with `p`; false, touching nothing, when they cannot
    // hold it.
    bool Mostrar(const ProblemaOptimizacion& p);
    // The index of a parameter in the list (-1 when the antenna has none).
    int Indice(const Parametro& p) const;
    void AnadirLigadura();
    void AnadirObjetivo(const ObjetivoOptimizacion& o);
    void QuitarFila(QTableWidget* tabla);
    // The bounds around the value the parameter of row `fila` has now.
    void AcotarVariable(int fila);
    // After each evaluation, on the dialog's thread.
    void Recibir(const Avance& a);
    // The run over (the worker thread has ended).
    void Terminar();
    void Habilitar();
    void MostrarCuadro();
    // Stops a run under way and waits for its thread.
    void Detener();

    const Analisis& an_;
    // The parameters the antenna offers, as the combo boxes list them.
    std::vector<Parametro> parametros_;
    QStringList nombres_;
    std::vector<std::string> cortos_; // the same, short: "la", "el. 1, longitud"
    QTableWidget* variables_;
    QTableWidget* ligaduras_;
    QTableWidget* objetivos_;
    QComboBox* algoritmo_;
    QLineEdit* evaluaciones_;
    QLineEdit* semilla_;
    QLabel* estado_;
    GraficaOptimizacion* grafica_;
    QPushButton* optimizar_;
    QPushButton* cancelar_;
    QPushButton* aplicar_;
    QPushButton* cerrar_;

    ProblemaOptimizacion problema_;
    // What the variables' rows named when the run began.
    std::vector<std::string> etiquetas_;
    ResultadoOptimizacion resultado_;
    bool hay_resultado_ = false;
    // The run: its own analysis (a copy of the antenna) and thread.
    std::unique_ptr<Analisis> copia_;
    std::unique_ptr<std::thread> hilo_;
    // The services in force while it runs.
    std::unique_ptr<Servicios> servicios_;
    // What the plot shows of the run under way.
    std::vector<long double> historia_;
    long evaluacion_ = 0;
    bool con_mejor_ = false;
    long double mejor_ = 0;
    std::vector<long double> mejores_;
    Evaluacion evaluacion_mejor_;
    bool cuadro_pendiente_ = false;
};
