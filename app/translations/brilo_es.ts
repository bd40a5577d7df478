<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Brilo</name>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>好的</source>
        <translation>Vale</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>资源</source>
        <translation>Recursos</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>我的</source>
        <translation>Yo</translation>
    </message>
    <message>
        <source>解锁高效学习新境界</source>
        <translation>Descubre un nuevo nivel de aprendizaje eficiente</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>登录功能即将在这里提供</source>
        <translation>El inicio de sesión estará disponible aquí</translation>
    </message>
    <message>
        <source>无法打开记忆库</source>
        <translation>No se puede abrir la colección</translation>
    </message>
    <message>
        <source>记忆库文件无法打开，请检查磁盘空间和文件权限后重新启动程序。</source>
        <translation>No se pudo abrir el archivo de la colección. Compruebe el espacio en disco y los permisos y reinicie el programa.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>制卡</source>
        <translation>Crear tarjetas</translation>
    </message>
    <message>
        <source>发现新版本</source>
        <translation>Nueva versión disponible</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Actualizar ahora</translation>
    </message>
    <message>
        <source>布局样式</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>布局</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>对齐</source>
        <translation>Alinear</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>无色</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>Naranja</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>学习设置</source>
        <translation>Ajustes de estudio</translation>
    </message>
    <message>
        <source>分屏画板</source>
        <translation>Pizarra en pantalla dividida</translation>
    </message>
    <message>
        <source>朗读显示播放控制器</source>
        <translation>Mostrar controles al leer en voz alta</translation>
    </message>
    <message>
        <source>正反面互换</source>
        <translation>Intercambiar anverso y reverso</translation>
    </message>
    <message>
        <source>自动播放内置音频</source>
        <translation>Reproducir audio de la tarjeta</translation>
    </message>
    <message>
        <source>双击切换正反面</source>
        <translation>Doble clic para voltear</translation>
    </message>
    <message>
        <source>全屏学习</source>
        <translation>Estudio a pantalla completa</translation>
    </message>
    <message>
        <source>翻转动画</source>
        <translation>Animación al voltear</translation>
    </message>
    <message>
        <source>背面自动显示挖空</source>
        <translation>Mostrar huecos en el reverso</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>分享知识卡片</source>
        <translation>Compartir tarjeta</translation>
    </message>
    <message>
        <source>删除卡片</source>
        <translation>Eliminar tarjeta</translation>
    </message>
    <message>
        <source>删除这张卡片</source>
        <translation>Eliminar esta tarjeta</translation>
    </message>
    <message>
        <source>删除这张卡片这张卡片相关的笔记均会被删除</source>
        <translation>Se eliminarán esta tarjeta y su nota</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>暂停学习</source>
        <translation>Suspender</translation>
    </message>
    <message>
        <source>恢复学习</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>暂停学习此卡片?</source>
        <translation>¿Suspender esta tarjeta?</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排本卡片的学习</source>
        <translation>Una tarjeta suspendida deja de programarse</translation>
    </message>
    <message>
        <source>确认暂停</source>
        <translation>Suspender</translation>
    </message>
    <message>
        <source>恢复学习此卡？</source>
        <translation>¿Reanudar esta tarjeta?</translation>
    </message>
    <message>
        <source>恢复学习卡片将重新安排学习此卡</source>
        <translation>La tarjeta se volverá a programar</translation>
    </message>
    <message>
        <source>确认恢复</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>重置为新卡</source>
        <translation>Restablecer como nueva</translation>
    </message>
    <message>
        <source>重置为新卡会导致此卡之前的学习记录清空</source>
        <translation>Se borrará el progreso de la tarjeta</translation>
    </message>
    <message>
        <source>朗读设置</source>
        <translation>Ajustes de lectura</translation>
    </message>
    <message>
        <source>添加笔记</source>
        <translation>Añadir nota</translation>
    </message>
    <message>
        <source>请输入笔记</source>
        <translation>Escribe tu nota</translation>
    </message>
    <message>
        <source>记忆库数据异常，原文件已移入备份，已新建记忆库</source>
        <translation>La colección estaba dañada: el archivo se movió a las copias de seguridad y se creó una colección nueva</translation>
    </message>
    <message>
        <source> 忘记 </source>
        <translation>Olvidé</translation>
    </message>
    <message>
        <source> 困难 </source>
        <translation>Difícil</translation>
    </message>
    <message>
        <source> 一般 </source>
        <translation>Bien</translation>
    </message>
    <message>
        <source> 简单 </source>
        <translation>Fácil</translation>
    </message>
    <message>
        <source>1分钟后</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>分钟后</source>
        <translation> min</translation>
    </message>
    <message>
        <source>小时后 </source>
        <translation> h</translation>
    </message>
    <message>
        <source>天后</source>
        <translation> d</translation>
    </message>
    <message>
        <source>没有可执行的操作</source>
        <translation>Nada que deshacer</translation>
    </message>
    <message>
        <source>答案保存失败，请重试</source>
        <translation>No se pudo guardar la respuesta. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>撤销失败，请重试</source>
        <translation>No se pudo deshacer. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>暂不登录</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>记忆库</source>
        <translation>Mazos</translation>
    </message>
    <message>
        <source>新</source>
        <translation>Nuevas</translation>
    </message>
    <message>
        <source>学</source>
        <translation>Aprender</translation>
    </message>
    <message>
        <source>复</source>
        <translation>Repaso</translation>
    </message>
    <message>
        <source>今日任务已经完成</source>
        <translation>El estudio de hoy está hecho</translation>
    </message>
    <message>
        <source>数据出错</source>
        <translation>Error de datos</translation>
    </message>
    <message>
        <source>查看答案</source>
        <translation>Ver respuesta</translation>
    </message>
    <message>
        <source>空格切换正反面,P 朗读内容 E 编辑卡片</source>
        <translation>Espacio gira la tarjeta, P lee en voz alta, E edita la tarjeta</translation>
    </message>
    <message>
        <source>笔记</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Favorito</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>敬请期待</source>
        <translation>Próximamente</translation>
    </message>
    <message>
        <source>操作失败，请重试</source>
        <translation>La operación falló, inténtalo de nuevo</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，无法保存修改</source>
        <translation>El archivo de la colección es de solo lectura; no se pueden guardar cambios</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，只能查看，修改不会被保存</source>
        <translation>El archivo de la colección es de solo lectura: puede verlo, pero los cambios no se guardarán</translation>
    </message>
    <message>
        <source>记忆库文件是空的，已新建记忆库。原文件保存在：%1</source>
        <translation>El archivo de la colección estaba vacío, así que se creó una colección nueva. El archivo original se conserva en: %1</translation>
    </message>
    <message>
        <source>记忆库数据异常，已新建记忆库。原文件已移入备份：%1</source>
        <translation>Los datos de la colección estaban dañados, así que se creó una colección nueva. El archivo original se movió a las copias de seguridad: %1</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>记忆库文件已损坏，无法读取。</source>
        <translation>El archivo de la colección está dañado y no se puede leer.</translation>
    </message>
    <message>
        <source>记忆库文件不是有效的记忆库数据。</source>
        <translation>El archivo de la colección no contiene datos de colección válidos.</translation>
    </message>
    <message>
        <source>记忆库文件正被其他程序使用，请关闭其他程序后重新启动。</source>
        <translation>Otro programa está usando el archivo de la colección. Cierre el otro programa y vuelva a iniciar.</translation>
    </message>
    <message>
        <source>没有读写记忆库文件的权限，请检查文件和文件夹的权限后重新启动程序。</source>
        <translation>No hay permiso para leer o escribir el archivo de la colección. Revise los permisos del archivo y de su carpeta y vuelva a iniciar el programa.</translation>
    </message>
    <message>
        <source>磁盘空间不足，请释放磁盘空间后重新启动程序。</source>
        <translation>El disco está lleno. Libere espacio y vuelva a iniciar el programa.</translation>
    </message>
    <message>
        <source>备份文件夹中没有备份。</source>
        <translation>No hay ninguna copia en la carpeta de copias de seguridad.</translation>
    </message>
    <message>
        <source>最近的备份：%1（%2）</source>
        <translation>Copia más reciente: %1 (%2)</translation>
    </message>
    <message>
        <source>恢复此备份</source>
        <translation>Restaurar esta copia</translation>
    </message>
    <message>
        <source>将用这份备份替换无法打开的记忆库文件，原文件会改名保留在同一文件夹中。</source>
        <translation>El archivo de la colección que no se puede abrir se sustituirá por esta copia; el original se conserva con otro nombre en la misma carpeta.</translation>
    </message>
    <message>
        <source>确定恢复备份吗？</source>
        <translation>¿Restaurar la copia de seguridad?</translation>
    </message>
    <message>
        <source>恢复备份失败：%1</source>
        <translation>No se pudo restaurar la copia: %1</translation>
    </message>
    <message>
        <source>已从备份恢复记忆库：%1。无法打开的原文件保留为：%2</source>
        <translation>La colección se restauró desde la copia %1. El archivo que no se pudo abrir se conserva como: %2</translation>
    </message>
    <message>
        <source>记忆库记录已损坏，只列出了能读出的记忆库。较早的备份在数据文件夹的 backup 文件夹中：%1</source>
        <translation>Los registros de los mazos están dañados; solo se muestran los mazos legibles. Hay copias anteriores en la carpeta backup de la carpeta de datos: %1</translation>
    </message>
    <message>
        <source>卡片无法显示</source>
        <translation>Esta tarjeta no se puede mostrar</translation>
    </message>
    <message>
        <source>内容过长，暂不支持</source>
        <translation>El texto es demasiado largo para leerlo en voz alta</translation>
    </message>
    <message>
        <source>解压中</source>
        <translation>Descomprimiendo</translation>
    </message>
    <message>
        <source>文件不存在~</source>
        <translation>El archivo no existe~</translation>
    </message>
    <message>
        <source>请导入apkg文件~</source>
        <translation>Importa un archivo apkg~</translation>
    </message>
    <message>
        <source>文件内容出错~</source>
        <translation>El contenido del archivo no es válido~</translation>
    </message>
    <message>
        <source>文件解压失败~</source>
        <translation>No se pudo descomprimir el archivo~</translation>
    </message>
    <message>
        <source>记忆库合并失败~</source>
        <translation>No se pudieron combinar los mazos~</translation>
    </message>
    <message>
        <source>笔记导入失败~</source>
        <translation>No se pudieron importar las notas~</translation>
    </message>
    <message>
        <source>卡片导入失败~</source>
        <translation>No se pudieron importar las tarjetas~</translation>
    </message>
    <message>
        <source>有媒体导入出错~</source>
        <translation>No se pudieron importar algunos archivos multimedia~</translation>
    </message>
    <message>
        <source>上传数据中</source>
        <translation>Subiendo datos</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Subiendo </translation>
    </message>
    <message>
        <source>下载数据中</source>
        <translation>Descargando datos</translation>
    </message>
    <message>
        <source>提交数据中～</source>
        <translation>Confirmando datos~</translation>
    </message>
    <message>
        <source>请输入手机号</source>
        <translation>Introduce tu número de teléfono</translation>
    </message>
    <message>
        <source>请输入邮箱</source>
        <translation>Introduce tu correo electrónico</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Introduce el código de verificación</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>Obtener código</translation>
    </message>
    <message>
        <source>其他方式登录</source>
        <translation>Otras formas de iniciar sesión</translation>
    </message>
    <message>
        <source>我已阅读并同意</source>
        <translation>He leído y acepto </translation>
    </message>
    <message>
        <source>《用户协议》</source>
        <translation>Acuerdo de usuario</translation>
    </message>
    <message>
        <source>和</source>
        <translation> y </translation>
    </message>
    <message>
        <source>《隐私协议》</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>请同意用户协议和隐私协议</source>
        <translation>Acepta el acuerdo de usuario y la política de privacidad</translation>
    </message>
    <message>
        <source>请输入正确的手机号～</source>
        <translation>Introduce un número de teléfono válido~</translation>
    </message>
    <message>
        <source>请输入正确的手机号</source>
        <translation>Introduce un número de teléfono válido</translation>
    </message>
    <message>
        <source>获取登录二维码</source>
        <translation>Obteniendo el código QR de inicio de sesión</translation>
    </message>
    <message>
        <source>登录失败，请重试</source>
        <translation>Error al iniciar sesión, inténtalo de nuevo</translation>
    </message>
    <message>
        <source>发布</source>
        <translation>Publicar</translation>
    </message>
    <message>
        <source>今日新卡</source>
        <translation>Nuevas hoy</translation>
    </message>
    <message>
        <source>待复习</source>
        <translation>Por repasar</translation>
    </message>
    <message>
        <source>学习进度</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Empezar a estudiar</translation>
    </message>
    <message>
        <source>编辑记忆库</source>
        <translation>Editar mazo</translation>
    </message>
    <message>
        <source>创建记忆库</source>
        <translation>Crear mazo</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Introduce un nombre</translation>
    </message>
    <message>
        <source>颜色标签</source>
        <translation>Etiqueta de color</translation>
    </message>
    <message>
        <source>选择/上传封面</source>
        <translation>Elegir o subir portada</translation>
    </message>
    <message>
        <source>创建</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>请选择图片文件</source>
        <translation>Elige un archivo de imagen</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>记忆库列表</source>
        <translation>Lista de mazos</translation>
    </message>
    <message>
        <source>今日待学</source>
        <translation>Para estudiar hoy</translation>
    </message>
    <message>
        <source>新卡</source>
        <translation>Nuevas</translation>
    </message>
    <message>
        <source>复习卡</source>
        <translation>Repaso</translation>
    </message>
    <message>
        <source>已学天数</source>
        <translation>Días de estudio</translation>
    </message>
    <message>
        <source>学习排行榜</source>
        <translation>Clasificación de estudio</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>请至少保留一个记忆库</source>
        <translation>Conserva al menos un mazo</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <translation>También se eliminarán todos sus submazos y tarjetas</translation>
    </message>
    <message>
        <source>还没有记忆库，点右上角的 + 创建一个</source>
        <translation>Aún no hay mazos: crea uno con + arriba a la derecha</translation>
    </message>
    <message>
        <source>没有带这个颜色标签的记忆库</source>
        <translation>Ningún mazo tiene esta etiqueta de color</translation>
    </message>
    <message>
        <source>此功能即将推出</source>
        <translation>Próximamente</translation>
    </message>
    <message>
        <source>学习记录</source>
        <translation>Registro de estudio</translation>
    </message>
    <message>
        <source>文本导入</source>
        <translation>Importar texto</translation>
    </message>
    <message>
        <source>PDF导入</source>
        <translation>Importar PDF</translation>
    </message>
    <message>
        <source>Word导入</source>
        <translation>Importar Word</translation>
    </message>
    <message>
        <source>表格导入</source>
        <translation>Importar hoja de cálculo</translation>
    </message>
    <message>
        <source>图片视频导入</source>
        <translation>Importar imágenes y vídeos</translation>
    </message>
    <message>
        <source>AI制卡</source>
        <translation>Tarjetas con IA</translation>
    </message>
    <message>
        <source>Anki卡包导入（.apkg / .colpkg）</source>
        <translation>Importar paquete de Anki (.apkg / .colpkg)</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Sincronizar</translation>
    </message>
    <message>
        <source>正在同步…</source>
        <translation>Sincronizando…</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Combinar</translation>
    </message>
    <message>
        <source>没有可增加的卡片</source>
        <translation>Este mazo no tiene tarjetas</translation>
    </message>
    <message>
        <source>只能导入 .apkg 或 .colpkg 文件</source>
        <translation>Solo se pueden importar archivos .apkg o .colpkg</translation>
    </message>
</context>
</TS>
