// A test double for the user's dialogs: records every dialog shown and answers from a script.
#pragma once

#include "design/UserDialogs.h"

#include <QImage>

#include <QString>
#include <deque>
#include <optional>
#include <vector>

struct ShownMessage
{
    QString text;
    int flags = 0;
    QString title;
};

struct ShownColorDialog
{
    Colour initial = 0;
    QString title;
};

struct ShownGuide
{
    QString title;
    QString markdown;
};

struct ShownHelp
{
    QString helpFile;
    quint32 context = 0;
};

class ScriptedDialogs : public UserDialogs
{
public:
    // Queues the button the next message box returns; without one a box answers Ok.
    void answerNext(int button) { m_answers.push_back(button); }
    // Queues the next colour dialog's answer; nothing means Cancel, as does an empty queue.
    void answerColor(std::optional<Colour> colour) { m_colors.push_back(colour); }
    // Queues the next file dialog's answer (open or save); nothing means Cancel.
    void answerFile(std::optional<QString> path) { m_files.push_back(std::move(path)); }
    // Queues the next description dialog's answer; nothing means Cancel.
    void answerDescription(std::optional<QString> text)
    {
        m_descriptions.push_back(std::move(text));
    }

    // Queues the next picture-size answer (at scale 1 unless given); nothing means Cancel.
    void answerPictureSize(std::optional<QSize> size)
    {
        m_sizes.push_back(size ? std::optional<PictureSize>(PictureSize{*size}) : std::nullopt);
    }
    void answerPictureSize(PictureSize size) { m_sizes.push_back(size); }
    // Queues the next Chart Data answer; nothing means Cancel.
    void answerChartData(std::optional<ChartFileData> charts)
    {
        m_chartData.push_back(std::move(charts));
    }

    // Queues the next Aspects answer; nothing means Cancel.
    void answerAspects(std::optional<OrbChoices> choices) { m_aspects.push_back(choices); }

    int messageBox(const QString &text, int flags, const QString &title) override;
    std::optional<PictureSize> choosePictureSize(PictureSize proposed) override;
    void beep() override { ++beeps; }
    void setBusyPointer(bool busy) override { busyPointer = busy; }
    std::optional<Colour> chooseColor(Colour initial, const QString &title) override;
    std::optional<QString> chooseOpenFile(const FileDialogSettings &settings) override;
    std::optional<QString> chooseSaveFile(const FileDialogSettings &settings) override;
    // Print and Print Preview paint their page on an A4 picture at 72 dpi, kept here.
    bool print(const PrintSettings &settings, const PagePainter &paint) override;
    void printPreview(const PrintSettings &settings, const PagePainter &paint) override;
    std::optional<QString> editDescription(const QString &text) override;
    std::optional<ChartFileData> editChartData(const ChartFileData &charts) override;
    std::optional<OrbChoices> editAspects(const OrbChoices &choices) override
    {
        aspectDialogs.push_back(choices);
        if (m_aspects.empty())
            return std::nullopt;
        std::optional<OrbChoices> answer = m_aspects.front();
        m_aspects.pop_front();
        return answer;
    }
    void showHelp(const QString &helpFile, quint32 context) override;
    void showGuide(const QString &title, const QString &markdown) override
    {
        guidesShown.push_back({title, markdown});
    }

    std::vector<ShownMessage> messages;
    std::vector<ShownColorDialog> colorDialogs;
    std::vector<FileDialogSettings> openDialogs;
    std::vector<FileDialogSettings> saveDialogs;
    std::vector<QString> descriptionDialogs;     // the text each one started with
    std::vector<QSize> pictureSizeDialogs;       // the size each one proposed
    std::vector<double> pictureScales;           // and the scale
    std::vector<ChartFileData> chartDataDialogs; // the charts each one started with
    std::vector<OrbChoices> aspectDialogs;       // the choices each one started with
    std::vector<ShownHelp> helpShown;
    std::vector<ShownGuide> guidesShown;
    std::vector<QImage> printedPages;
    std::vector<QImage> previewedPages;
    std::vector<PrintSettings> printSettings; // of every print and preview
    int beeps = 0;
    bool busyPointer = false;

private:
    std::deque<int> m_answers;
    std::deque<std::optional<Colour>> m_colors;
    std::deque<std::optional<QString>> m_files;
    std::deque<std::optional<QString>> m_descriptions;
    std::deque<std::optional<PictureSize>> m_sizes;
    std::deque<std::optional<ChartFileData>> m_chartData;
    std::deque<std::optional<OrbChoices>> m_aspects;
};
