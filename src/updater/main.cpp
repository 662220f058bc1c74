#include <QApplication>

// The updater's window and download come with its own work; for now it starts and ends.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return 0;
}
