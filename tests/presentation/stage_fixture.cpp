#include "stage_fixture.hpp"

#include "movie/presentation/clips.hpp"

namespace presentation::testing {

namespace {

namespace n = movie::names;

struct Item {
    int depth;
    const char* linkage;
    const char* name;
    double x, y, sx, sy;
};

// The main timeline's frame-1 items: depth, linkage, instance name, place and scale.
const Item kFrameOne[] = {
    {1, n::DragArea, "", 430, 190, 0.4, 0.3784},
    {3, n::PanelBackground, "", 0, 0, 1, 1},
    {5, n::BoardTray, "", 0, 0, 1, 1},
    {6, n::LevelSelector, "L", 366, 160, 1, 1},
    {18, n::VariantSelector, "", 366, 190, 1, 1},
    {30, n::ScorePanel1, "SC1", 380, 40, 1, 1},
    {60, n::PlayersSelector, "", 364.5, 219, 1, 1},
    {72, n::ScorePanel2, "SC2", 380, 100, 1, 1},
    {102, n::TurnMarker, "n2", 382, 108, 0.5, 0.5},
    {105, n::TurnMarker, "n1", 382, 48, 0.5, 0.5},
    {108, n::RestartButton, "", 368, 295, 1, 1},
    {113, n::HelpButton, "", 432, 295, 1, 1},
    {118, n::TopButton, "", 368, 329, 1, 1},
    {123, n::GamesButton, "", 432, 329, 1, 1},
    {128, n::CloseButton, "", 483.75, 11.75, 0.5, 0.5},
    {132, n::MinimiseButton, "", 463.75, 11.75, 0.5, 0.5},
    {136, n::EnlargeButton, "", 443.75, 11.75, 0.5, 0.5},
    {140, n::ShrinkButton, "", 423.75, 11.75, 0.5, 0.5},
    {144, n::SoundToggle, "", 430, 270, 0.8, 0.8},
};

struct Board {
    const char* linkage;
    double at, scale;
};
const Board kBoards[] = {{n::Board7, 30, 1}, {n::Board9, 15, 0.85}, {n::Board11, 14, 0.7}};

} // namespace

StageFixture::StageFixture() : looks_(std::make_shared<presentation::Looks>()) {
    presentation::registerLibrary(stage, looks_);
    auto main = std::make_shared<player::Clip>(1);
    for (const Item& item : kFrameOne)
        main->place({.depth = item.depth,
                     .name = item.name,
                     .firstFrame = 1,
                     .lastFrame = 1,
                     .make = [this, linkage = item.linkage] { return stage.makeFromLibrary(linkage); },
                     .x = item.x,
                     .y = item.y,
                     .scaleX = item.sx,
                     .scaleY = item.sy});
    for (const char* function :
         {n::SplashSet, n::Step, n::Restart, n::Help, n::Top, n::Games, n::Close, n::Minimise, n::Enlarge,
          n::Shrink, n::Undo, n::SoundOff, n::SoundOn, n::LevelNext, n::LevelPrev, n::VariantNext,
          n::VariantPrev, n::PlayersNext, n::PlayersPrev})
        main->setFunction(function, [this, function](player::Clip&, std::span<const player::Value> args) {
            std::string call = std::string(function) + '(';
            for (std::size_t i = 0; i < args.size(); ++i)
                call += (i ? "," : "") + args[i].toString();
            calls.push_back(call + ')');
            return player::Value();
        });
    main->setVariable("vAnim", 0);
    stage.load(main);
}

player::Clip& StageFixture::attachBoard(int level) {
    const Board& b = kBoards[level - 1];
    player::Clip* board = root().attachMovie(b.linkage, "_f", 10);
    board->setPosition(b.at, b.at);
    board->setScale(b.scale);
    return *board;
}

player::Clip& StageFixture::cell(int row, int column) {
    return *board().childClip(cellName(row, column));
}

player::Point StageFixture::cellCentre(int row, int column) {
    return cell(row, column).localToStage({0, 0});
}

void StageFixture::click(player::Point p) {
    stage.mouseMove(p);
    stage.mouseDown(p);
    stage.mouseUp(p);
}

player::SurfacePtr StageFixture::render(int width, int height) {
    player::SurfacePtr image = player::makeImage(width, height);
    renderer_.render(stage, image.get());
    return image;
}

} // namespace presentation::testing
