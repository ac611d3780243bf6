// Taking a photo of the house's view: a second camera takes the main camera's place, its
// picture is drawn off screen, shown on the photo panel and written as a PNG file into
// the data folder's photo folder, and the host is asked to add it to the album.
#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
class RawImage;
struct PixelImage;
}  // namespace engine

namespace mp {

class PhotoShare : public engine::Component {
  MP_COMPONENT(PhotoShare)

 public:
  PhotoShare();
  ~PhotoShare() override;
  void configure(const engine::Fields& f) override;
  void start() override;
  void onDestroy() override;

  // The camera control: takes the photo at the end of this frame.
  void Photo3();
  // Draws the camera's view of the screen's size and shows and saves it.
  void CaptureByCamera(engine::Object& mCamera, int width, int height);
  // Writes the photo as the next number and asks the host to add it to the album; a photo
  // that cannot be written keeps its number free and the player is told why.
  void SavePhoto();
  void ClosePhoto();

  // The folder of the photos ("<data folder>/Screenshots/").
  static std::string photoFolder(engine::World& world);
  // The file of photo n (the folder, "/CatPhoto", n, ".jpg": PNG data under the old name).
  static std::string photoFile(engine::World& world, int n);

  engine::Object* maincamera = nullptr;
  engine::Object* photocamera = nullptr;
  engine::RawImage* showphoto = nullptr;
  engine::Object* PhotoUI = nullptr;  // "Canvas/Photo"
  std::string PicturePath;
  std::shared_ptr<const engine::PixelImage> Picturebyte;

 private:
  // The picture keeps the photo's shape inside the panel's place for it, with the frame
  // around it.
  void fitPicture(int width, int height);

  std::string photoCameraPath_ = "PhotoCamera";
  glm::vec2 pictureBox_{0.0f};   // the most room the picture has (the scene's size)
  glm::vec2 frameBorder_{0.0f};  // how much the frame reaches round the picture
  std::string savedFile_;        // the file of the picture shown, once written
};

}  // namespace mp
