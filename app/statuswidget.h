#pragma once

// The strip at the bottom of the window: the latest status message on the left, the gimbal's
// state on the right. It turns the link's status codes and gimbal states into texts.

#include <QWidget>

class QLabel;
class StatusLabel;

class statusWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeightPx = 40;

    explicit statusWidget(QWidget *parent = nullptr);

    // The source text for a status code, or nullptr for a code that changes nothing. A code
    // that names the port has it as %1.
    static const char *statusCodeText(quint16 code);
    // The source text for a gimbal state, or nullptr for one that is not shown.
    static const char *gimbalStateText(quint8 state);

public slots:
    // A code that names the port shows only with it, through the overload below.
    void statusTextChanged(quint16 text);
    void statusTextChanged(quint16 code, const QString &portName);
    void statusTextChanged(QString str);
    void onDisplayCloseCOMPort();
    void rightStateTextChanged(quint8 state);

private:
    StatusLabel *statusLabel;
    QLabel *stateLabel;
};
