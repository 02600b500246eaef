# Builds the Python module with the project's CMake (the Qt-free core and
# python/, the target vastreno_python) for the Python that runs this, and
# puts it in the wheel.  The version is the CMake project's.
import os
import pathlib
import re
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

RAIZ = pathlib.Path(__file__).resolve().parent


def version():
    texto = (RAIZ / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(Vastreno VERSION ([0-9.]+)", texto).group(1)


class ModuloCMake(Extension):
    def __init__(self, nombre):
        super().__init__(nombre, sources=[])


class ConstruirConCMake(build_ext):
    def build_extension(self, ext):
        destino = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve()
        arbol = pathlib.Path(self.build_temp).resolve() / "cmake"
        hilos = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        subprocess.run(
            ["cmake", "-S", str(RAIZ), "-B", str(arbol), "-G", "Ninja",
             "-DCMAKE_BUILD_TYPE=Release", "-DVASTRENO_NUCLEO=ON",
             "-DVASTRENO_PRUEBAS=OFF", "-DVASTRENO_BENCH=OFF",
             f"-DPython_EXECUTABLE={sys.executable}"],
            check=True)
        subprocess.run(["cmake", "--build", str(arbol), "--target", "vastreno_python", "-j", hilos],
                       check=True)
        # The module, and the library and the core it loads from
        # vastreno.libs beside it.
        subprocess.run(["cmake", "--install", str(arbol), "--component", "python",
                        "--prefix", str(destino.parent)], check=True)
        instalado = destino.parent / pathlib.Path(next((arbol / "python").glob("vastreno*.so")).name)
        if instalado != destino:
            instalado.replace(destino)


setup(
    version=version(),
    packages=[],
    py_modules=[],
    ext_modules=[ModuloCMake("vastreno")],
    cmdclass={"build_ext": ConstruirConCMake},
    options={"build": {"build_base": "build/pip"}},
    zip_safe=False,
)
