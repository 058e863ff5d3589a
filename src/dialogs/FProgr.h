#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

// The modeless progress window of a comparison (unit UnProgr). It never
// closes itself: a close request is a press of Stop, and the owner destroys
// the window when the work ends.
class TFProgr : public QDialog {
    Q_OBJECT
public:
    explicit TFProgr(QWidget* parent = nullptr);

    // Caption and button text, range 0..max, Stopped cleared; shown at once.
    void StartProgress(int max, const QString& caption, const QString& buttonCaption);
    // The minimum never exceeds the maximum while the two change.
    void SetRange(int lo, int hi);
    void SetPosition(int position);
    int Minimum() const;
    int Maximum() const;
    int Position() const;

    QProgressBar* pbCompare = nullptr;
    QPushButton* btCancel = nullptr;
    bool Stopped = false;

public slots:
    void btCancelClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Escape

private:
    void CloseRequest();
};
